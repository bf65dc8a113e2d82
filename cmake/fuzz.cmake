# libFuzzer targets, built by the fuzz preset (clang, ASan, UBSan) and run by
# scripts/fuzz. Target fuzz_NAME keeps its seed corpus in fuzz/corpus/NAME/.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: configure with the fuzz preset")
endif()

# Any undefined behaviour ends the run, so the fuzzer reports it as a finding.
add_library(fuzz_options INTERFACE)
target_compile_options(fuzz_options INTERFACE -Wall -Wextra -fno-sanitize-recover=all)
target_link_options(fuzz_options INTERFACE -fno-sanitize-recover=all)
target_include_directories(fuzz_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

file(GLOB FUZZ_NRBF_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/nrbf/*.cpp)
add_library(fuzz_nrbf_code STATIC ${FUZZ_NRBF_SOURCES})
target_link_libraries(fuzz_nrbf_code PUBLIC fuzz_options)

add_executable(fuzz_nrbf ${PROJECT_SOURCE_DIR}/fuzz/NrbfReadFuzz.cpp)
target_link_libraries(fuzz_nrbf PRIVATE fuzz_nrbf_code)
target_link_options(fuzz_nrbf PRIVATE -fsanitize=fuzzer)

# Rewrites the committed seeds: nrbf_seeds fuzz/corpus/nrbf
add_executable(nrbf_seeds ${PROJECT_SOURCE_DIR}/fuzz/MakeNrbfSeeds.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform/nrbf/NrbfFixtures.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform/nrbf/StreamBuilder.cpp)
target_link_libraries(nrbf_seeds PRIVATE fuzz_nrbf_code)

file(GLOB FUZZ_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/text/*.cpp)
add_library(fuzz_text_code STATIC ${FUZZ_TEXT_SOURCES})
target_link_libraries(fuzz_text_code PUBLIC fuzz_options PkgConfig::ICU)

add_executable(fuzz_datetime ${PROJECT_SOURCE_DIR}/fuzz/CultureParseFuzz.cpp)
target_link_libraries(fuzz_datetime PRIVATE fuzz_text_code)
target_link_options(fuzz_datetime PRIVATE -fsanitize=fuzzer)

# The parsers of the game's data and commands run inside the whole engine and
# game (scenes build real components), so these targets link both layers,
# compiled here with the sanitizers of the preset.
foreach(layer forklift_platform forklift_game)
    target_compile_options(${layer} PRIVATE -fno-sanitize-recover=all)
endforeach()
foreach(name scene level localization config store automation)
    string(SUBSTRING ${name} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${name} 1 -1 rest)
    set(source ${first}${rest})
    if(name STREQUAL "store")
        set(source JsonStore)
    endif()
    add_executable(fuzz_${name} ${PROJECT_SOURCE_DIR}/fuzz/${source}Fuzz.cpp)
    target_link_libraries(fuzz_${name} PRIVATE forklift_platform forklift_game fuzz_options forklift_options)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
