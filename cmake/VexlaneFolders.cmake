# Every source folder is one target built from the files it holds, so adding a unit needs no list edits.

# SHARED before the dependencies makes a shared library: a platform library that holds process-wide
# state is one, so a program and the add-in library it loads see one copy of that state.
# PARTS names subfolders whose files belong to the same target (a folder kept in parts by concern);
# each part takes the folder's layer (vx_layer_parts).
function(vx_folder_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SHARED" "" "PARTS")
    set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(part IN LISTS arg_PARTS)
        list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${part}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${part}/*.h)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${globs})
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

# The layers, lowest first, as one table the link check below and the include check
# (CheckIncludes.cmake) both read. Each source folder declares its layer where it declares its targets,
# with vx_layer(<rank>). A target may link, and a source may include, only what lies in its own folder
# or in a lower layer (directly or through others), so the dependency graph stays one-way. Tests and
# benchmarks are outside the table and may use anything.
function(vx_layer rank)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY VX_LAYER_FOLDERS ${folder})
    set_property(GLOBAL APPEND PROPERTY VX_LAYER_RANKS ${rank})
    set_property(GLOBAL APPEND PROPERTY VX_LAYER_GROUPS ${folder})
    set_property(DIRECTORY PROPERTY VX_RANK ${rank})
endfunction()

# The parts of the current folder's target share its layer and may include each other, as the
# folder's own files do.
function(vx_layer_parts)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    get_property(rank DIRECTORY PROPERTY VX_RANK)
    if(rank STREQUAL "")
        message(FATAL_ERROR "Layering: vx_layer_parts() before vx_layer() in ${folder}")
    endif()
    foreach(part IN LISTS ARGN)
        set_property(GLOBAL APPEND PROPERTY VX_LAYER_FOLDERS ${folder}/${part})
        set_property(GLOBAL APPEND PROPERTY VX_LAYER_RANKS ${rank})
        set_property(GLOBAL APPEND PROPERTY VX_LAYER_GROUPS ${folder})
    endforeach()
endfunction()

# Every folder holding sources outside the tests must be in the table: a folder left out could reach
# any layer unseen.
function(vx_check_layers_cover folders)
    file(GLOB tops RELATIVE ${PROJECT_SOURCE_DIR} LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/*)
    list(FILTER tops EXCLUDE REGEX "^(tests|bench|examples|build.*|\\..*)$")
    set(sources "")
    foreach(top IN LISTS tops)
        file(GLOB_RECURSE found RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${top}/*.cpp
             ${PROJECT_SOURCE_DIR}/${top}/*.h)
        list(APPEND sources ${found})
    endforeach()
    set(missing "")
    foreach(source IN LISTS sources)
        get_filename_component(folder ${source} DIRECTORY)
        if(NOT folder IN_LIST folders AND NOT folder IN_LIST missing)
            list(APPEND missing ${folder})
        endif()
    endforeach()
    if(missing)
        message(FATAL_ERROR "Layering: no vx_layer() for the source folders ${missing}")
    endif()
endfunction()

# A target's layer is its folder's.
function(vx_target_rank target out_rank out_folder)
    get_property(folders GLOBAL PROPERTY VX_LAYER_FOLDERS)
    get_property(ranks GLOBAL PROPERTY VX_LAYER_RANKS)
    set(${out_rank} "" PARENT_SCOPE)
    if(NOT TARGET ${target})
        return()
    endif()
    get_target_property(imported ${target} IMPORTED)
    if(imported)
        return()
    endif()
    get_target_property(directory ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${directory})
    list(FIND folders "${folder}" position)
    if(position EQUAL -1)
        return()
    endif()
    list(GET ranks ${position} rank)
    set(${out_rank} ${rank} PARENT_SCOPE)
    set(${out_folder} ${folder} PARENT_SCOPE)
endfunction()

# Configuring fails at the first link that points up or sideways; the table is written for the
# include check.
function(vx_check_layers)
    get_property(folders GLOBAL PROPERTY VX_LAYER_FOLDERS)
    get_property(ranks GLOBAL PROPERTY VX_LAYER_RANKS)
    get_property(groups GLOBAL PROPERTY VX_LAYER_GROUPS)
    vx_check_layers_cover("${folders}")
    file(WRITE ${CMAKE_BINARY_DIR}/vx-layers.cmake
         "set(VX_LAYER_FOLDERS ${folders})\nset(VX_LAYER_RANKS ${ranks})\nset(VX_LAYER_GROUPS ${groups})\n")
    # A folder's parts hold no targets of their own: their files are in the folder's.
    list(REMOVE_DUPLICATES groups)
    foreach(folder IN LISTS groups)
        get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            vx_target_rank(${target} own own_folder)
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
                    if(link IN_LIST seen)
                        continue()
                    endif()
                    vx_target_rank("${link}" theirs their_folder)
                    if(theirs STREQUAL "")
                        continue()
                    endif()
                    if(NOT their_folder STREQUAL own_folder AND NOT theirs LESS own)
                        message(FATAL_ERROR "Layering: ${target} must not depend on ${link} (through ${current})")
                    endif()
                    list(APPEND seen ${link})
                    list(APPEND pending ${link})
                endforeach()
            endwhile()
        endforeach()
    endforeach()
endfunction()
