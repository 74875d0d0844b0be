# Every source folder is one target built from the files it holds, so adding a unit needs no list edits.

# A folder that holds process-wide state passes SHARED first, so a program and the libraries it loads
# see one copy of that state.
function(vx_folder_library name)
    set(kind STATIC)
    set(libs ${ARGN})
    if(libs AND "${ARGV1}" STREQUAL "SHARED")
        set(kind SHARED)
        list(REMOVE_AT libs 0)
    endif()
    file(GLOB sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        return()
    endif()
    add_library(${name} ${kind} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${libs})
endfunction()

# One test program per test folder, from its test_*.cpp files; each case is registered with CTest.
function(vx_folder_tests name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VX_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 120)
endfunction()

# A libFuzzer target. With VX_FUZZ and clang it fuzzes; otherwise it links a driver that replays
# the seed corpus in tests/fuzz/corpus/<name>, and CTest runs that replay on every build.
function(vx_add_fuzzer name source)
    set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
    if(VX_FUZZ)
        add_executable(${name} ${source})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    else()
        add_executable(${name} ${source} ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzReplayMain.cpp)
        add_test(NAME ${name}_corpus COMMAND ${name} ${corpus})
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
