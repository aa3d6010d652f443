// A parameter file written and read back: ours beside fprintf and fscanf,
// saving by the same steps (a new file beside the old one, flushed, synced
// to disk, renamed over it, its folder synced), and a save alone, its cost
// per save. The text alone, in memory, is measured too, to tell the
// formatting and scanning apart from the cost of the file system.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_inputs.h"
#include "param_file.h"
#include "rocket_data.h"

namespace {

// The same text for printing and scanning.
const char kFormat[] = "%f %f %f %f %f %f %f %f %d";

std::string ScratchFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

template <class Body>
void OverRockets(benchmark::State& state, Body body) {
  const auto& rockets = BenchRockets();
  std::size_t i = 0;
  for (auto _ : state) {
    body(rockets[i]);
    i = i + 1 == rockets.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

// The libc way to the same durable save.
void SaveLibc(const std::string& path, const RocketData& r) {
  const std::string made = path + ".new";
  std::FILE* out = std::fopen(made.c_str(), "wb");
  std::fprintf(out, kFormat, double{r.Cr}, double{r.Ct}, double{r.S}, double{r.Theta}, double{r.Radius}, double{r.Xt},
               double{r.Zt}, double{r.NoseCp}, r.NumFins);
  std::fflush(out);
  fsync(fileno(out));
  std::fclose(out);
  std::rename(made.c_str(), path.c_str());
  const int folder = open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  fsync(folder);
  close(folder);
}

void ReadLibc(const std::string& path) {
  RocketData d;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  benchmark::DoNotOptimize(
      std::fscanf(in, kFormat, &d.Cr, &d.Ct, &d.S, &d.Theta, &d.Radius, &d.Xt, &d.Zt, &d.NoseCp, &d.NumFins));
  std::fclose(in);
  benchmark::DoNotOptimize(d);
}

void FileOurs(benchmark::State& state) {
  const std::string path = ScratchFile("skarvel_bench_ours.cpf");
  OverRockets(state, [&](const RocketData& r) {
    WriteParamFile(path.c_str(), r);
    RocketData back;
    ReadParamFile(path.c_str(), back);
    benchmark::DoNotOptimize(back);
  });
  std::filesystem::remove(path);
}

void FileLibc(benchmark::State& state) {
  const std::string path = ScratchFile("skarvel_bench_libc.cpf");
  OverRockets(state, [&](const RocketData& r) {
    SaveLibc(path, r);
    ReadLibc(path);
  });
  std::filesystem::remove(path);
}

void SaveOurs(benchmark::State& state) {
  const std::string path = ScratchFile("skarvel_bench_ours.cpf");
  OverRockets(state, [&](const RocketData& r) { benchmark::DoNotOptimize(WriteParamFile(path.c_str(), r)); });
  std::filesystem::remove(path);
}

void SaveLibcAlone(benchmark::State& state) {
  const std::string path = ScratchFile("skarvel_bench_libc.cpf");
  OverRockets(state, [&](const RocketData& r) { SaveLibc(path, r); });
  std::filesystem::remove(path);
}

void TextOurs(benchmark::State& state) {
  OverRockets(state, [&](const RocketData& r) {
    const std::string text = ParamFileText(r);
    RocketData d;
    ReadParamText(text, d);
    benchmark::DoNotOptimize(d);
  });
}

void TextLibc(benchmark::State& state) {
  char text[512];
  OverRockets(state, [&](const RocketData& r) {
    std::snprintf(text, sizeof text, kFormat, double{r.Cr}, double{r.Ct}, double{r.S}, double{r.Theta},
                  double{r.Radius}, double{r.Xt}, double{r.Zt}, double{r.NoseCp}, r.NumFins);
    RocketData d;
    benchmark::DoNotOptimize(
        std::sscanf(text, kFormat, &d.Cr, &d.Ct, &d.S, &d.Theta, &d.Radius, &d.Xt, &d.Zt, &d.NoseCp, &d.NumFins));
    benchmark::DoNotOptimize(d);
  });
}

BENCHMARK(FileOurs)->Name("ParamFile/ours");
BENCHMARK(FileLibc)->Name("ParamFile/libc");
BENCHMARK(SaveOurs)->Name("ParamSave/ours");
BENCHMARK(SaveLibcAlone)->Name("ParamSave/libc");
BENCHMARK(TextOurs)->Name("ParamText/ours");
BENCHMARK(TextLibc)->Name("ParamText/libc");

}  // namespace
