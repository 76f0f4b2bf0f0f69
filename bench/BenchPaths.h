#pragma once
// The source tree's assets and the built program, from one generated file per build (BenchPaths.cpp in the
// build tree) rather than a compile definition, so a second clone at another path still finds the benchmarks
// in the compiler cache.
namespace benchpaths {
extern const char* const kAssets;
extern const char* const kBinary;  // the tintmaze program of the same build
}  // namespace benchpaths

#define TINTMAZE_ASSETS (::benchpaths::kAssets)
#define TINTMAZE_BINARY (::benchpaths::kBinary)
