# Every source folder is one target built from the files it holds, so adding a unit needs no list edits.

# SHARED before the dependencies makes a shared library: a platform library that holds process-wide
# state is one, so a program and the add-in library it loads see one copy of that state.
function(vx_folder_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED" "" "")
    file(GLOB sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        return()
    endif()
    if(arg_SHARED)
        add_library(${name} SHARED ${sources})
    else()
        add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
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
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VX_MACHINE=${CMAKE_CURRENT_BINARY_DIR}/machine"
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

# The libraries' layers, lowest first. A library may link only libraries of lower layers (directly or
# through others), so the dependency graph stays one-way; configuring fails at the first link that
# points up or sideways. Targets not listed (programs, tests) may link anything.
set(VX_LAYERS
    "vbruntime"
    "vbide,vxsort,vbforms,vbcom"
    "vxcodetext,vxcommon,vxregister"
    "vxmodel,vxdemo_core,Glyphtag"
    "vxgenerators"
    "vxeditors,vxdemo_forms"
    "vxhost")

function(vx_check_layers)
    set(index 0)
    foreach(layer IN LISTS VX_LAYERS)
        string(REPLACE "," ";" members "${layer}")
        foreach(target IN LISTS members)
            set(VX_RANK_${target} ${index})
        endforeach()
        math(EXPR index "${index} + 1")
    endforeach()
    foreach(layer IN LISTS VX_LAYERS)
        string(REPLACE "," ";" members "${layer}")
        foreach(target IN LISTS members)
            if(NOT TARGET ${target})
                continue()
            endif()
            set(pending ${target})
            set(seen "")
            while(pending)
                list(POP_FRONT pending current)
                get_target_property(links ${current} LINK_LIBRARIES)
                if(NOT links)
                    continue()
                endif()
                foreach(link IN LISTS links)
                    string(REGEX REPLACE "^\\$<TARGET_NAME_IF_EXISTS:(.*)>$" "\\1" link "${link}")
                    if(NOT DEFINED VX_RANK_${link} OR link IN_LIST seen)
                        continue()
                    endif()
                    if(NOT VX_RANK_${link} LESS VX_RANK_${target})
                        message(FATAL_ERROR "Layering: ${target} must not depend on ${link} (through ${current})")
                    endif()
                    list(APPEND seen ${link})
                    list(APPEND pending ${link})
                endforeach()
            endwhile()
        endforeach()
    endforeach()
endfunction()
