# The generated 2D art: palette, decals, posters, warehouse pictures, the
# interface atlas and floor textures, drawn by tools/artgen into
# ${FORKLIFT_GENERATED_DIR}/textures. manifest.json is written last, so it
# stands for the whole set.
file(GLOB ARTGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(artgen ${ARTGEN_SOURCES})
target_link_libraries(artgen PRIVATE forklift_options)
# Always optimised: the debug and sanitizer builds draw the same pictures
# and should not wait for them.
target_compile_options(artgen PRIVATE -O2)
# The tests run the generator again to check it draws the same bytes.
set_target_properties(artgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(ARTGEN_OUTPUT ${FORKLIFT_GENERATED_DIR}/textures)
add_custom_command(
    OUTPUT ${ARTGEN_OUTPUT}/manifest.json
    COMMAND artgen ${ARTGEN_OUTPUT}
    DEPENDS artgen
    COMMENT "Drawing the game's textures")
add_custom_target(artgen_textures DEPENDS ${ARTGEN_OUTPUT}/manifest.json)
add_dependencies(tools_all artgen_textures)
