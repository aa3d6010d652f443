// ComputeCP beside the same closed form carried wholly in double precision
// with the C library's cosine. Ours are labelled with the cosine's path;
// SKARVEL_COSINE_PATH=plain measures the plain one on a processor with FMA
// (the benchmark reads it, as the checks of the cosine do).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_inputs.h"
#include "cosine.h"
#include "cosine_parts.h"
#include "cosine_path.h"
#include "cp.h"

namespace {

double DoubleCP(const RocketData& r) {
  const double cr = r.Cr;
  const double ct = r.Ct;
  const double s = r.S;
  const double radius = r.Radius;
  const double x = 2.0 * s / ((cr + ct) * std::cos(r.Theta * 3.1415927 / 180.0));
  const double cnf =
      (1.0 + radius / (radius + s)) * r.NumFins * (s / radius) * (s / radius) / (2.0 + std::sqrt(4.0 + x * x));
  const double xf = r.Zt + (r.Xt / 3.0) * (cr + 2.0 * ct) / (cr + ct) + ((cr + ct) - cr * ct / (cr + ct)) / 6.0;
  return (2.0 * r.NoseCp + cnf * xf) / (2.0 + cnf);
}

const bool kPlainAsked = TakeCosinePathAsked();

// The path our cosine takes, for our rows.
void LabelOurs(benchmark::State& state, bool ours) {
  if (ours) state.SetLabel(CosinePath());
}

template <double (*Compute)(const RocketData&), bool kOurs>
void ComputeAll(benchmark::State& state) {
  LabelOurs(state, kOurs);
  const auto& rockets = BenchRockets();
  for (auto _ : state) {
    for (const RocketData& r : rockets) benchmark::DoNotOptimize(Compute(r));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rockets.size()));
}

// The cosine alone, on the angles ComputeCP takes it of: it is where
// ComputeCP's time goes.
template <double (*Cos)(double), bool kOurs>
void CosineAll(benchmark::State& state) {
  LabelOurs(state, kOurs);
  std::vector<double> angles;
  for (const RocketData& r : BenchRockets()) angles.push_back(r.Theta * 3.1415927 / 180.0);
  for (auto _ : state) {
    for (double phi : angles) benchmark::DoNotOptimize(Cos(phi));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}

double LibcCos(double x) { return std::cos(x); }

BENCHMARK(ComputeAll<ComputeCP, true>)->Name("ComputeCP/ours");
BENCHMARK(ComputeAll<DoubleCP, false>)->Name("ComputeCP/libc");
BENCHMARK(CosineAll<Cosine, true>)->Name("Cosine/ours");
BENCHMARK(CosineAll<LibcCos, false>)->Name("Cosine/libc");

}  // namespace
