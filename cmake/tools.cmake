# Asset generators. Each tools/<name>/ folder holds one program and a
# tool.cmake that declares how the build runs it; generated assets land in
# ${FORKLIFT_GENERATED_DIR}, where the game looks after assets/.
set(FORKLIFT_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${FORKLIFT_GENERATED_DIR})
# Only the files that look for generated assets get the folder (see the
# compiler cache note in CMakeLists.txt).
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/platform/core/Assets.cpp ${PROJECT_SOURCE_DIR}/src/app/WindowBackend.cpp
    APPEND PROPERTY COMPILE_DEFINITIONS FORKLIFT_GENERATED_DIR="${FORKLIFT_GENERATED_DIR}")
add_custom_target(tools_all)
file(GLOB TOOL_SNIPPETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*/tool.cmake)
foreach(snippet ${TOOL_SNIPPETS})
    include(${snippet})
endforeach()
add_dependencies(forklift-game tools_all)
