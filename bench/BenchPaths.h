#pragma once
// The source tree's assets, from one generated file per build (BenchPaths.cpp in the build tree) rather than
// a compile definition, so a second clone at another path still finds the benchmarks in the compiler cache.
namespace benchpaths {
extern const char* const kAssets;
}  // namespace benchpaths

#define TINTMAZE_ASSETS (::benchpaths::kAssets)
