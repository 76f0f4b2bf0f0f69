#pragma once
// Where the tests find the tree they were built from. The paths live in one generated file per build
// (TestPaths.cpp in the build tree), not on every compiler line, so a second clone of the project at
// another path still finds the test files in the compiler cache.
namespace testpaths {
extern const char* const kFixtures;  // tests/fixtures of the source tree
extern const char* const kAssets;    // assets/ of the source tree
extern const char* const kBinary;    // the built game
extern const char* const kBuildDir;  // the build tree
}  // namespace testpaths

#define TINTMAZE_FIXTURES (::testpaths::kFixtures)
#define TINTMAZE_ASSETS (::testpaths::kAssets)
#define TINTMAZE_BINARY (::testpaths::kBinary)
#define TINTMAZE_BUILD_DIR (::testpaths::kBuildDir)
