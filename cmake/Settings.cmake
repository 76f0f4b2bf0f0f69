# Build settings that must never be literals in the code: keys, ids and service addresses.
set(TINTMAZE_LOCAL_STORAGE_KEY "tintmaze-local-storage-key-0001" CACHE STRING "AES-256 key text of the enciphered local storage")
set(TINTMAZE_CRASH_APP_ID "tintmaze-desktop" CACHE STRING "Application id given to the crash reporter")
set(TINTMAZE_STATS_URL "" CACHE STRING "Base address of the statistics service; empty turns reporting off")
set(TINTMAZE_BULY_ID "tintmaze" CACHE STRING "Product id sent with analytics")
set(TINTMAZE_VERSION "${PROJECT_VERSION}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/BuildSettings.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
