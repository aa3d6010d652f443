// Our number texts beside the C library's printf and strtod.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_inputs.h"
#include "field_text.h"
#include "fixed_text.h"

namespace {

template <class Body>
void OverValues(benchmark::State& state, Body body) {
  const auto& values = BenchValues();
  for (auto _ : state) {
    for (double v : values) body(v);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

template <class Body>
void OverTexts(benchmark::State& state, Body body) {
  const auto& texts = BenchTexts();
  for (auto _ : state) {
    for (const std::string& t : texts) body(t);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// A parameter file's real: six decimals.
void FixedOurs(benchmark::State& state) {
  std::string out;
  OverValues(state, [&](double v) {
    out.clear();
    AppendFixed(out, v, 6);
    benchmark::DoNotOptimize(out.data());
  });
}
void FixedLibc(benchmark::State& state) {
  char out[64];
  OverValues(state, [&](double v) {
    std::snprintf(out, sizeof out, "%f", v);
    benchmark::DoNotOptimize(out);
  });
}

// A dialog field's text: five significant digits.
void FieldTextOurs(benchmark::State& state) {
  OverValues(state, [&](double v) { benchmark::DoNotOptimize(FormatFieldText(v)); });
}
void FieldTextLibc(benchmark::State& state) {
  char out[32];
  OverValues(state, [&](double v) {
    std::snprintf(out, sizeof out, "%.5g", v);
    benchmark::DoNotOptimize(out);
  });
}

// Reading a dialog field into a real field.
void FieldReadOurs(benchmark::State& state) {
  OverTexts(state, [&](const std::string& t) { benchmark::DoNotOptimize(StoreFieldReal(ParseFieldText(t))); });
}
void FieldReadLibc(benchmark::State& state) {
  OverTexts(state, [&](const std::string& t) {
    benchmark::DoNotOptimize(static_cast<float>(std::strtod(t.c_str(), nullptr)));
  });
}

BENCHMARK(FixedOurs)->Name("FixedText/ours");
BENCHMARK(FixedLibc)->Name("FixedText/libc");
BENCHMARK(FieldTextOurs)->Name("FieldText/ours");
BENCHMARK(FieldTextLibc)->Name("FieldText/libc");
BENCHMARK(FieldReadOurs)->Name("FieldRead/ours");
BENCHMARK(FieldReadLibc)->Name("FieldRead/libc");

}  // namespace
