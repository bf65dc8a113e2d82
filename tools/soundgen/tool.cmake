# Synthesizes the game's sound effects and music into generated/sounds/.
file(GLOB SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(soundgen ${SOUNDGEN_SOURCES}
    ${PROJECT_SOURCE_DIR}/src/platform/audio/AudioClip.cpp
    ${PROJECT_SOURCE_DIR}/src/platform/audio/WavFile.cpp)
target_link_libraries(soundgen PRIVATE forklift_options)
# The synthesis runs at every clean build: keep it quick in debug builds too.
target_compile_options(soundgen PRIVATE -O2)

set(SOUNDGEN_OUTPUT ${FORKLIFT_GENERATED_DIR}/sounds)
add_custom_command(
    OUTPUT ${SOUNDGEN_OUTPUT}/manifest.json
    COMMAND soundgen ${SOUNDGEN_OUTPUT}
    DEPENDS soundgen
    COMMENT "Synthesizing sounds and music"
    VERBATIM)
add_custom_target(soundgen_sounds DEPENDS ${SOUNDGEN_OUTPUT}/manifest.json)
add_dependencies(tools_all soundgen_sounds)
