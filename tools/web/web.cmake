# The web build (TIDEGATE_PLATFORM=web, emscripten; see CMakePresets.json): the game as a page
# (site/: index.html, page.js, tidegate.js, .wasm, .data) and the same game as a command line
# under node (tidegate_node.js), which the checks use to verify replays as wasm.
#
# The data are the desktop build's (its asset generator draws them natively):
# TIDEGATE_WEB_DATA names that game folder (default: ../build/game beside this build).
set(TIDEGATE_WEB_DATA "${CMAKE_SOURCE_DIR}/build/game" CACHE PATH "The desktop build's game folder, whose data the page packages")
set(TIDEGATE_WEB_FONTS "/usr/share/fonts/opentype/ipafont-gothic" CACHE PATH "Where the IPA Gothic faces are")
# Threads: one (the rasterizer's second thread would need shared memory and cross-origin
# isolation; measured slower here, see the README).
set(WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)

add_executable(tidegate_node src/app/main.cpp)
target_link_libraries(tidegate_node PRIVATE game)
# The real file system of the machine, through node.
target_link_options(tidegate_node PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1
  -sEXIT_RUNTIME=1)
set_target_properties(tidegate_node PROPERTIES SUFFIX ".js")

set(SITE ${CMAKE_BINARY_DIR}/site)
add_executable(tidegate_web src/app/web_main.cpp)
target_link_libraries(tidegate_web PRIVATE game)
target_link_options(tidegate_web PRIVATE ${WEB_COMMON_LINK} -sENVIRONMENT=web -lidbfs.js
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--preload-file ${TIDEGATE_WEB_DATA}/data@/game/data"
  "SHELL:--preload-file ${TIDEGATE_WEB_DATA}/data_s@/game/data_s"
  "SHELL:--preload-file ${TIDEGATE_WEB_FONTS}/ipag.ttf@/pkg/fonts/ipag.ttf"
  "SHELL:--preload-file ${TIDEGATE_WEB_FONTS}/ipagp.ttf@/pkg/fonts/ipagp.ttf"
  "SHELL:--exclude-file *-stamp")
set_target_properties(tidegate_web PROPERTIES OUTPUT_NAME tidegate SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${SITE})
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.html ${CMAKE_SOURCE_DIR}/src/web/*.js
  ${CMAKE_SOURCE_DIR}/src/web/*.css)
add_custom_command(TARGET tidegate_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_FILES} ${SITE}/)
