# Installing the game as a Linux desktop game (make install) and its Debian
# package (make package): the launcher and the game, the read-only data,
# the menu entry, the icon in every size, the AppStream description with a
# screenshot, the manual page and the package's documents. Every picture is
# drawn by the build.
include(GNUInstallDirs)

set(PACKAGE_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(PACKAGE_BUILD ${CMAKE_BINARY_DIR}/package-files)
set(FENCELINE_APP_ID "org.fenceline.Fenceline" CACHE STRING "The desktop entry's and the AppStream id")
set(FENCELINE_HOMEPAGE "https://fenceline.example" CACHE STRING
    "Where the game is published; its screenshot is expected under /screenshots")

# The version, its date and the maintainer: the package changelog's first entry.
file(STRINGS ${PACKAGE_SOURCE}/changelog changelog_head LIMIT_COUNT 1)
string(REGEX REPLACE "^fenceline \\(([^)]+)\\).*" "\\1" FENCELINE_VERSION "${changelog_head}")
file(STRINGS ${PACKAGE_SOURCE}/changelog changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- (.+>)  .*" "\\1" FENCELINE_MAINTAINER "${changelog_trailer}")
string(REGEX REPLACE "^ -- .+>  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) .*" "\\3;\\2;\\1" release_day "${changelog_trailer}")
list(GET release_day 0 release_year)
list(GET release_day 1 release_month_name)
list(GET release_day 2 release_mday)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${release_month_name} release_month)
math(EXPR release_month "${release_month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${release_month}" month_digits)
string(LENGTH "${release_mday}" mday_digits)
if(month_digits EQUAL 1)
  set(release_month "0${release_month}")
endif()
if(mday_digits EQUAL 1)
  set(release_mday "0${release_mday}")
endif()
set(FENCELINE_RELEASE_DATE "${release_year}-${release_month}-${release_mday}")

# The launcher where Debian keeps games (on the PATH of its players); it
# finds the game and its data from its own place.
set(FENCELINE_INSTALL_GAMESDIR games CACHE STRING "Where the command fenceline goes, under the prefix")
set(GAME_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/fenceline)
set(DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/fenceline)
file(RELATIVE_PATH GAME_FROM_BIN /prefix/${FENCELINE_INSTALL_GAMESDIR} /prefix/${GAME_INSTALL_DIR}/fenceline-game)
file(RELATIVE_PATH DATA_FROM_BIN /prefix/${FENCELINE_INSTALL_GAMESDIR} /prefix/${DATA_INSTALL_DIR})
set(APP_ID ${FENCELINE_APP_ID})
set(HOMEPAGE ${FENCELINE_HOMEPAGE})
set(VERSION ${FENCELINE_VERSION})
set(RELEASE_DATE ${FENCELINE_RELEASE_DATE})
configure_file(${PACKAGE_SOURCE}/fenceline.in ${PACKAGE_BUILD}/fenceline @ONLY)
configure_file(${PACKAGE_SOURCE}/fenceline.metainfo.xml.in ${PACKAGE_BUILD}/${APP_ID}.metainfo.xml @ONLY)
configure_file(${PACKAGE_SOURCE}/fenceline.6 ${PACKAGE_BUILD}/fenceline.6 @ONLY)

# The screenshot: a level drawn headless by the game's own code.
add_executable(fenceline-screenshot tools/screenshot/screenshot.cpp tests/harness/harness.cpp
                                    tests/harness/screen_runs.cpp tools/assetgen/png_writer.cpp
                                    tools/assetgen/palette.cpp)
target_include_directories(fenceline-screenshot PRIVATE tests/harness tools/assetgen)
target_compile_definitions(fenceline-screenshot PRIVATE FENCELINE_DATA_DIR="${DATA_DIR}")
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(fenceline-screenshot PRIVATE fenceline fenceline_os fenceline_file_os PkgConfig::ZLIB)
fenceline_flags(fenceline-screenshot)
add_dependencies(fenceline-screenshot fenceline_data)

set(ICON_SIZES 16 24 32 48 64 128 256)
set(ICON_FILES)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${PACKAGE_BUILD}/icons/fenceline-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${ICON_FILES}
  COMMAND fenceline_assetgen --icons ${PACKAGE_BUILD}/icons
  DEPENDS fenceline_assetgen
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_command(
  OUTPUT ${PACKAGE_BUILD}/screenshot.png
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          $<TARGET_FILE:fenceline-screenshot> ${PACKAGE_BUILD}/screenshot.png
  DEPENDS fenceline-screenshot
  COMMENT "Taking the screenshot"
  VERBATIM)
# Documents as Debian keeps them: compressed, and the font's licence with the game's.
add_custom_command(
  OUTPUT ${PACKAGE_BUILD}/changelog.gz ${PACKAGE_BUILD}/fenceline.6.gz ${PACKAGE_BUILD}/copyright
  COMMAND sh -c "gzip -9n < \"$1\" > changelog.gz && gzip -9n < fenceline.6 > fenceline.6.gz && cat \"$2\" \"$3\" > copyright"
          sh ${PACKAGE_SOURCE}/changelog ${PACKAGE_SOURCE}/copyright ${FONT_LICENSE}
  DEPENDS ${PACKAGE_SOURCE}/changelog ${PACKAGE_SOURCE}/copyright ${PACKAGE_BUILD}/fenceline.6 ${FONT_LICENSE}
  WORKING_DIRECTORY ${PACKAGE_BUILD}
  VERBATIM)
add_custom_target(fenceline_package_files ALL
  DEPENDS ${ICON_FILES} ${PACKAGE_BUILD}/screenshot.png ${PACKAGE_BUILD}/changelog.gz)

install(TARGETS fenceline-game RUNTIME DESTINATION ${GAME_INSTALL_DIR})
install(PROGRAMS ${PACKAGE_BUILD}/fenceline DESTINATION ${FENCELINE_INSTALL_GAMESDIR})
# The read-only data only: nothing a player wrote in the build's game folder.
install(DIRECTORY ${DATA_DIR}/gfx ${DATA_DIR}/sfx ${DATA_DIR}/story DESTINATION ${DATA_INSTALL_DIR})
install(FILES ${DATA_DIR}/ArialBold.ttf ${DATA_DIR}/ArialBold.LICENSE.txt DESTINATION ${DATA_INSTALL_DIR})
# The menu entry names the launcher by its whole path, known once the prefix
# is (make install's, or the package's): a prefix off the PATH works too.
install(CODE "
  set(LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${FENCELINE_INSTALL_GAMESDIR}/fenceline\")
  set(APP_ID ${APP_ID})
  configure_file(${PACKAGE_SOURCE}/fenceline.desktop.in ${PACKAGE_BUILD}/installed/${APP_ID}.desktop @ONLY)")
install(FILES ${PACKAGE_BUILD}/installed/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGE_BUILD}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
  install(FILES ${PACKAGE_BUILD}/icons/fenceline-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${APP_ID}.png)
endforeach()
install(FILES ${PACKAGE_BUILD}/fenceline.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGE_BUILD}/copyright ${PACKAGE_BUILD}/changelog.gz ${PACKAGE_BUILD}/screenshot.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fenceline)
set(CPACK_PACKAGE_VERSION ${FENCELINE_VERSION})
set(CPACK_PACKAGE_VENDOR "Fenceline developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sheep-herding puzzle game")
set(CPACK_PACKAGE_DESCRIPTION [[
Sheep drift diagonally over a field and bounce off bushes and rocks. You
cannot push them: with a hand-shaped pointer you put down and take away
bushes, break and place rocks, dig and fill holes, until every sheep stands
in the pen at the same moment.

A story in chapters of puzzles, random levels the game has solved
itself, and a level designer. Each player's settings, progress and levels
are kept in a folder of their own.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FENCELINE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries as dpkg-shlibdeps finds them, with the SDL 1.2 API over
# SDL 2 preferred: it scales the window (cpack runs cpack_depends.cmake).
file(GENERATE OUTPUT ${PACKAGE_BUILD}/cpack_depends.cmake INPUT ${PACKAGE_SOURCE}/cpack_depends.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${PACKAGE_BUILD}/cpack_depends.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
