# The browser build (emscripten): libraries built for WebAssembly by
# scripts/web_deps, the desktop's generated assets packed into the page's
# data, and the page itself copied beside the program.
set(FORKLIFT_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Bullet and FreeType built for the web")
set(FORKLIFT_HOST_GENERATED "" CACHE PATH
    "The generated assets as packed for the page (scripts/web_pack of a desktop build's, where the tools run)")
# No precompiled headers: Clang's carry the checkout's absolute paths, so
# the compiler cache (set up by the main list) would share nothing between
# two clones (a CI run's and the developer's).
set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
if(NOT EXISTS "${FORKLIFT_WEB_DEPS}/lib/libBulletDynamics.a")
    message(FATAL_ERROR "No web libraries in ${FORKLIFT_WEB_DEPS}: run scripts/web_deps first (./forklift web does)")
endif()
if(NOT EXISTS "${FORKLIFT_HOST_GENERATED}/textures/manifest.json")
    message(FATAL_ERROR "No generated assets in '${FORKLIFT_HOST_GENERATED}': ./forklift web makes them")
endif()

# Header-only libraries from the system's include folder, seen through a
# folder of their own so that the host's C library headers stay out.
set(WEB_SYSTEM_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${WEB_SYSTEM_HEADERS}")
file(CREATE_LINK /usr/include/nlohmann "${WEB_SYSTEM_HEADERS}/nlohmann" SYMBOLIC)

add_library(forklift_web_libs INTERFACE)
target_include_directories(forklift_web_libs SYSTEM INTERFACE
    "${PROJECT_SOURCE_DIR}/src/platform/web/compat" "${WEB_SYSTEM_HEADERS}"
    "${FORKLIFT_WEB_DEPS}/include/bullet" "${FORKLIFT_WEB_DEPS}/include/freetype2")
target_link_libraries(forklift_web_libs INTERFACE
    "${FORKLIFT_WEB_DEPS}/lib/libBulletDynamics.a" "${FORKLIFT_WEB_DEPS}/lib/libBulletCollision.a"
    "${FORKLIFT_WEB_DEPS}/lib/libLinearMath.a" "${FORKLIFT_WEB_DEPS}/lib/libfreetype.a")
# The game throws and catches C++ exceptions (corrupt files, bad input).
target_compile_options(forklift_web_libs INTERFACE -fexceptions)
# Clang finds unused constants and private fields that GCC, which builds
# the desktop, does not: they are shown here but do not stop the build.
target_compile_options(forklift_web_libs INTERFACE -Wno-error=unused-const-variable -Wno-error=unused-private-field)
# Its C++ library (LLVM 13's) has coroutines only under std::experimental
# (see compat/coroutine), and its time_t is 32 bits wide, which makes the
# clock's range checks look constant to the compiler.
target_compile_options(forklift_web_libs INTERFACE -Wno-deprecated-experimental-coroutine
    -Wno-tautological-constant-out-of-range-compare)
target_link_options(forklift_web_libs INTERFACE -fexceptions)
# One coroutine resumes the next by a tail call (every current browser has them).
target_compile_options(forklift_web_libs INTERFACE -mtail-call)
target_link_options(forklift_web_libs INTERFACE -mtail-call)
set(FORKLIFT_THIRD_PARTY forklift_web_libs)

# The desktop's window (SDL) and culture (ICU) give way to the browser's.
set(FORKLIFT_PLATFORM_EXCLUDE "/src/platform/window/|/src/platform/text/Culture\\.cpp$")
set(FORKLIFT_APP_EXCLUDE "/src/app/WindowBackend\\.cpp$")

# Where the packed data appears in the page's file system.
set(WEB_DATA_ROOT /game)

function(forklift_web_package target)
    # The asset roots point into the packed data, not at the checkout.
    set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/core/Assets.cpp PROPERTIES
        COMPILE_DEFINITIONS "FORKLIFT_SOURCE_DIR=\"${WEB_DATA_ROOT}\";FORKLIFT_GENERATED_DIR=\"${WEB_DATA_ROOT}/generated\"")
    set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
        /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
    # SHELL: keeps CMake from merging the repeated option.
    set(preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${WEB_DATA_ROOT}/assets"
        "SHELL:--preload-file ${FORKLIFT_HOST_GENERATED}@${WEB_DATA_ROOT}/generated")
    foreach(font ${fonts})
        list(APPEND preload "SHELL:--preload-file ${font}@${font}")
    endforeach()
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
    target_link_options(${target} PRIVATE
        -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880
        -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
        "-sEXPORTED_FUNCTIONS=_main,_forklift_command,_forklift_set_running,_malloc,_free"
        "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString"
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js" "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/intl.js"
        ${preload})
    # The data is packed at link time: new scripts or assets link again.
    file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*" "${FORKLIFT_HOST_GENERATED}/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js"
        "${PROJECT_SOURCE_DIR}/web/intl.js" ${packed})
    # The page and its script beside the program.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PROJECT_SOURCE_DIR}/web/index.html"
            "${PROJECT_SOURCE_DIR}/web/page.js" "${PROJECT_SOURCE_DIR}/web/page.css" "$<TARGET_FILE_DIR:${target}>")
endfunction()
