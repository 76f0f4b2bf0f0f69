# Install rules and the Debian packages, in Debian's layout for games: the program in games/, its assets in
# share/games/tintmaze (found relative to the program, so an unpacked or moved tree runs), desktop integration
# under share/. `./package` builds the release preset and runs CPack; the install test in tests/package
# installs a dev build into a temporary prefix.

set(TM_APP_ID "net.tintmaze.Tintmaze")
set(TM_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(TM_GEN ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${TM_GEN})

# The project version is the one source; the newest changelog entry must name it, and gives the release date.
file(STRINGS ${TM_PACKAGING}/changelog TM_CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT TM_CHANGELOG_HEAD MATCHES "^tintmaze \\(${PROJECT_VERSION}\\)")
    message(FATAL_ERROR "packaging/changelog: the newest entry is '${TM_CHANGELOG_HEAD}', "
        "but the project version is ${PROJECT_VERSION}; add an entry for it")
endif()
file(STRINGS ${TM_PACKAGING}/changelog TM_CHANGELOG_SIGNATURES REGEX "^ -- ")
list(GET TM_CHANGELOG_SIGNATURES 0 TM_SIGNATURE)
string(REGEX MATCH "[0-9][0-9] [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]" TM_DATE "${TM_SIGNATURE}")
string(REGEX REPLACE "^([0-9]+) ([A-Za-z]+) ([0-9]+)$" "\\3;\\2;\\1" TM_DATE_PARTS "${TM_DATE}")
list(GET TM_DATE_PARTS 0 TM_YEAR)
list(GET TM_DATE_PARTS 1 TM_MONTH_NAME)
list(GET TM_DATE_PARTS 2 TM_DAY)
set(TM_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND TM_MONTHS ${TM_MONTH_NAME} TM_MONTH)
math(EXPR TM_MONTH "${TM_MONTH} + 1")
if(TM_MONTH LESS 10)
    set(TM_MONTH "0${TM_MONTH}")
endif()
set(TM_RELEASE_DATE "${TM_YEAR}-${TM_MONTH}-${TM_DAY}")
execute_process(COMMAND date -u -d ${TM_RELEASE_DATE} +%s OUTPUT_VARIABLE TM_RELEASE_EPOCH
    OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${TM_PACKAGING}/${TM_APP_ID}.metainfo.xml.in ${TM_GEN}/${TM_APP_ID}.metainfo.xml @ONLY)

# Icons in the sizes desktops ask for, rasterised from the game's own logo.
find_program(RSVG_CONVERT rsvg-convert)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(TM_ICON_SIZES 48 64 128 256)
set(TM_PACKAGING_OUTPUTS)
if(RSVG_CONVERT)
    foreach(size ${TM_ICON_SIZES})
        set(png ${TM_GEN}/icons/${size}/${TM_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${TM_GEN}/icons/${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${TM_PACKAGING}/tintmaze-icon.svg -o ${png}
            DEPENDS ${TM_PACKAGING}/tintmaze-icon.svg VERBATIM)
        list(APPEND TM_PACKAGING_OUTPUTS ${png})
        install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT game)
    endforeach()
else()
    message(STATUS "rsvg-convert not found: no PNG icons (tools/deps.sh installs librsvg2-bin)")
endif()

# The manual page is made from --help, so it lists every option the program takes.
find_program(HELP2MAN help2man)
if(HELP2MAN)
    set(TM_MAN ${TM_GEN}/tintmaze.6)
    add_custom_command(OUTPUT ${TM_MAN}.gz
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TM_RELEASE_EPOCH} TINTMAZE_ASSETS= ${HELP2MAN} --no-info --section=6
            "--name=casual maze game: slide the ball, paint every tile" "--include=${TM_PACKAGING}/tintmaze.6.h2m" --output=${TM_MAN} $<TARGET_FILE:tintmaze>
        COMMAND ${GZIP_PROGRAM} -9nf ${TM_MAN}
        DEPENDS tintmaze ${TM_PACKAGING}/tintmaze.6.h2m VERBATIM)
    list(APPEND TM_PACKAGING_OUTPUTS ${TM_MAN}.gz)
    install(FILES ${TM_MAN}.gz DESTINATION share/man/man6 COMPONENT game)
else()
    message(STATUS "help2man not found: no manual page (tools/deps.sh installs help2man)")
endif()

add_custom_command(OUTPUT ${TM_GEN}/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9nc ${TM_PACKAGING}/changelog > ${TM_GEN}/changelog.gz
    DEPENDS ${TM_PACKAGING}/changelog)
list(APPEND TM_PACKAGING_OUTPUTS ${TM_GEN}/changelog.gz)
add_custom_target(tm_packaging ALL DEPENDS ${TM_PACKAGING_OUTPUTS})

install(TARGETS tintmaze RUNTIME DESTINATION games COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/games/tintmaze COMPONENT game)
install(FILES ${TM_PACKAGING}/${TM_APP_ID}.desktop DESTINATION share/applications COMPONENT game)
install(FILES ${TM_GEN}/${TM_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT game)
install(FILES ${TM_PACKAGING}/tintmaze-icon.svg DESTINATION share/icons/hicolor/scalable/apps
    RENAME ${TM_APP_ID}.svg COMPONENT game)
foreach(component game statsd)
    if(component STREQUAL "game")
        set(doc share/doc/tintmaze)
    else()
        set(doc share/doc/tintmaze-statsd)
    endif()
    install(FILES ${TM_PACKAGING}/copyright DESTINATION ${doc} COMPONENT ${component})
    install(FILES ${TM_GEN}/changelog.gz DESTINATION ${doc} COMPONENT ${component})
endforeach()

# --- Debian packages: tintmaze (the game) and tintmaze-statsd (the statistics service) ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintmaze)
set(CPACK_PACKAGE_VENDOR "The Tintmaze developers")
set(CPACK_PACKAGE_CONTACT "The Tintmaze developers <developers@tintmaze.net>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/dist)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
if(TARGET statsd)
    list(APPEND CPACK_COMPONENTS_ALL statsd)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tintmaze.net/")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME tintmaze)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# dpkg-shlibdeps finds the linked libraries; it cannot see the fonts the game draws with, nor libcurl and
# libcrypto, which the game opens at their first use (curl 7.85 for CURLOPT_PROTOCOLS_STR).
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "libcurl4 (>= 7.85.0), libssl3 (>= 3.0.0), fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core")
set(CPACK_COMPONENT_GAME_DESCRIPTION "casual maze game: slide the ball, paint every tile
Tintmaze is a casual maze game. The ball slides until it meets a wall and
paints every floor tile it crosses; a level is won when no floor is left
unpainted. Every level is proved solvable with its par, and a reward economy
of diamonds, coins, chests, draws and skin pieces runs around the maze.
Mouse, touch, keyboard and gamepad; fifteen languages.")
set(CPACK_DEBIAN_STATSD_PACKAGE_NAME tintmaze-statsd)
set(CPACK_DEBIAN_STATSD_PACKAGE_SECTION net)
set(CPACK_COMPONENT_STATSD_DESCRIPTION "play-time statistics service for Tintmaze
The service the game's play-time reports go to: an HTTP service that keeps
each player's play time in SQLite or PostgreSQL, with a hardened systemd unit
and an nginx site for several processes behind a front server.")
if(TARGET statsd)
    # A service, not a command: it lives in the package's own folder and the systemd unit starts it.
    install(TARGETS statsd RUNTIME DESTINATION lib/tintmaze-statsd COMPONENT statsd)
endif()
include(CPack)
