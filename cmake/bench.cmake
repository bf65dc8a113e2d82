find_package(benchmark REQUIRED)
file(GLOB_RECURSE BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
if(BENCH_SOURCES)
    add_executable(forklift_bench ${BENCH_SOURCES})
    target_link_libraries(forklift_bench PRIVATE
        forklift_platform forklift_game forklift_options benchmark::benchmark benchmark::benchmark_main)
endif()
