# The browser build (emcmake cmake, from tools/build-web.sh): the targets the desktop build finds
# on the system, made from the libraries built for WebAssembly in RAILRUN_WEB_LIBS.
if(NOT RAILRUN_WEB_LIBS)
  message(FATAL_ERROR "RAILRUN_WEB_LIBS must name the libraries built for WebAssembly (tools/build-web.sh)")
endif()
set(L ${RAILRUN_WEB_LIBS})
set(RAILRUN_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

# Header-only libraries from the system, seen through a folder of their own so that the rest of
# /usr/include (the desktop's C library) stays out of sight.
set(headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${headers})
foreach(dir nlohmann glm)
  file(CREATE_LINK /usr/include/${dir} ${headers}/${dir} SYMBOLIC)
endforeach()

function(railrun_web_target name)
  cmake_parse_arguments(T "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib IN LISTS T_LIBS)
    list(APPEND files ${L}/lib/lib${lib}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${files} ${T_LINK})
  target_include_directories(${name} INTERFACE ${T_INCLUDES})
endfunction()
railrun_web_target(nlohmann_json::nlohmann_json INCLUDES ${headers})
railrun_web_target(glm::glm INCLUDES ${headers})
railrun_web_target(SQLite::SQLite3 LIBS sqlite3 INCLUDES ${L}/include)
railrun_web_target(SDL2::SDL2 LIBS SDL2 INCLUDES ${L}/include ${L}/include/SDL2)
railrun_web_target(PkgConfig::PNG LIBS png z INCLUDES ${L}/include)
railrun_web_target(PkgConfig::JPEG LIBS jpeg INCLUDES ${L}/include)
railrun_web_target(PkgConfig::SDL2X LIBS SDL2_ttf SDL2_mixer SDL2_image freetype png z SDL2
  INCLUDES ${L}/include/SDL2)
railrun_web_target(PkgConfig::BULLET LIBS bullet INCLUDES ${L}/include/bullet)
railrun_web_target(PkgConfig::GLES LINK "-sMIN_WEBGL_VERSION=2" "-sMAX_WEBGL_VERSION=2")
# The browser's own fetch, notifications and tabs stand in for these.
railrun_web_target(CURL::libcurl)
railrun_web_target(PkgConfig::NOTIFY)
railrun_web_target(PkgConfig::HTTPLIB)

# C++20 as the game writes it, over Emscripten's older C++ library; exceptions as the desktop has
# them, thrown and caught by WebAssembly itself (calls with cleanups need no JavaScript wrappers).
include_directories(BEFORE SYSTEM ${RAILRUN_WEB_DIR}/include)
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The engine's desktop back-ends give way to the browser's (engine/src/browser).
function(railrun_web_engine_sources out)
  set(sources ${${out}})
  list(FILTER sources EXCLUDE REGEX "/engine/src/(DesktopNotification|SharedLibrary|web/Curl(Transport|Library)|web/DesktopOpener|video/(VideoDecoder|FfmpegLibrary))\\.cpp$")
  # Last, so that the unity batches of the other files stay close to the desktop's.
  set(browser ${sources})
  list(FILTER browser INCLUDE REGEX "/engine/src/browser/")
  list(FILTER sources EXCLUDE REGEX "/engine/src/browser/")
  # The picture readers recover from libpng's and libjpeg's errors by setjmp, which this
  # Emscripten cannot lower beside WebAssembly exceptions: they are built without exceptions.
  set(jumping ${sources})
  list(FILTER jumping INCLUDE REGEX "/engine/src/render/(OutsidePicture|PngRows)\\.cpp$")
  set_source_files_properties(${jumping} PROPERTIES COMPILE_OPTIONS -fno-exceptions
    SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
  set(${out} ${sources} ${browser} PARENT_SCOPE)
endfunction()

# The site: our page, the game's WebAssembly and JavaScript, and its content packed beside them.
function(railrun_web_site target)
  if(NOT RAILRUN_WEB_GENERATED_CONTENT)
    message(FATAL_ERROR "RAILRUN_WEB_GENERATED_CONTENT must name the desktop build's content folder")
  endif()
  set(site ${CMAKE_BINARY_DIR}/site)
  if(RAILRUN_WEB_SITE)
    set(site ${RAILRUN_WEB_SITE})
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # SDL's browser code calls these helpers of Emscripten's (resuming sound on a gesture, its callbacks).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${RAILRUN_WEB_DIR}/library-functions.json
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=2MB -sFETCH=1 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[FS,ccall]
    -lidbfs.js --pre-js ${RAILRUN_WEB_DIR}/pre.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${CMAKE_SOURCE_DIR}/content"
    "SHELL:--preload-file ${RAILRUN_WEB_GENERATED_CONTENT}@${RAILRUN_GENERATED_CONTENT}"
    "SHELL:--exclude-file *.part")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${RAILRUN_WEB_DIR}/pre.js)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${RAILRUN_WEB_DIR}/index.html ${site}/index.html)
endfunction()

# Emscripten's linker takes whole archives as the desktop's does.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
