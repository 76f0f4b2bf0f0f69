# Build settings that must never be literals in the code: keys, ids and service addresses.
set(TINTMAZE_LOCAL_STORAGE_KEY "40271958366104829375510293846627" CACHE STRING "AES-256 key of the enciphered local storage: 32 decimal digits")
set(TINTMAZE_CRASH_APP_ID "tintmaze-desktop" CACHE STRING "Application id given to the crash reporter")
set(TINTMAZE_STATS_URL "" CACHE STRING "Base address of the statistics service; empty turns reporting off")
set(TINTMAZE_BULY_ID "tintmaze" CACHE STRING "Product id sent with analytics")
set(TINTMAZE_VERSION "${PROJECT_VERSION}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/BuildSettings.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
