# The web build, configured by emcmake (make web): the game's sources with
# the browser's SDL, this folder's layer in place of the platform and file
# calls, and the data folder a host build made (FENCELINE_WEB_DATA).
set(FENCELINE_WEB_DATA "" CACHE PATH "the data folder to pack, made by a host build")
if(NOT FENCELINE_WEB_DATA)
  message(FATAL_ERROR "set FENCELINE_WEB_DATA to a host build's data folder")
endif()
set(FENCELINE_WEB_PAGE ${CMAKE_BINARY_DIR}/page CACHE PATH "where the page is written")
set(WEB ${CMAKE_SOURCE_DIR}/src/web)

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/(app/platform|app/platform_os|app/file_os|ui/blend)\\.cpp$")

add_executable(fenceline ${WEB_SOURCES})
target_include_directories(fenceline BEFORE PRIVATE ${WEB}/include ${CMAKE_SOURCE_DIR}/src)
target_compile_options(fenceline PRIVATE -O2 -Wall -Wextra -Wshadow -Werror)
target_link_options(fenceline PRIVATE
  -O2 -sASYNCIFY -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME=0 -lidbfs.js
  "SHELL:--preload-file ${FENCELINE_WEB_DATA}@/fenceline" --use-preload-plugins
  "SHELL:--js-library ${WEB}/web.js" "SHELL:--pre-js ${WEB}/pre.js")
set_target_properties(fenceline PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${FENCELINE_WEB_PAGE}
                                           LINK_DEPENDS "${WEB}/web.js;${WEB}/pre.js")
add_custom_command(TARGET fenceline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB}/index.html ${FENCELINE_WEB_PAGE}/index.html)
