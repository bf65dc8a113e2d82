find_package(GTest REQUIRED)
include(GoogleTest)

# All unit and scenario tests live in one executable; ctest runs every case
# as its own process, so one crashing case cannot hide the others.
file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
add_executable(forklift_tests ${TEST_SOURCES})
target_link_libraries(forklift_tests PRIVATE
    forklift_platform forklift_game forklift_options GTest::gtest GTest::gtest_main GTest::gmock)
target_include_directories(forklift_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_precompile_headers(forklift_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/pch.h)
# Only one file knows the build's absolute paths (a define on every file
# would keep the compiler cache from sharing objects between checkouts).
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/TestPaths.cpp PROPERTIES
    SKIP_PRECOMPILE_HEADERS ON
    COMPILE_DEFINITIONS "FORKLIFT_TEST_GAME_BINARY=\"$<TARGET_FILE:forklift-game>\";FORKLIFT_TEST_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";FORKLIFT_TEST_GENERATED_DIR=\"${FORKLIFT_GENERATED_DIR}\"")
add_dependencies(forklift_tests forklift-game)
gtest_discover_tests(forklift_tests
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")

# Command-line checks of the game binary itself (exit codes, error lines).
file(GLOB CLI_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/cli/*.sh)
foreach(script ${CLI_TESTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME cli.${name}
        COMMAND sh ${script} $<TARGET_FILE:forklift-game>
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(cli.${name} PROPERTIES TIMEOUT 120
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
endforeach()
