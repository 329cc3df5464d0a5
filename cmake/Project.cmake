# Shared settings for the project's own targets.

# qel_target_defaults(<target>): warnings (errors unless QEL_WERROR is off),
# the include root `Source`, and the sanitizers when asked for.
function(qel_target_defaults target)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/Source)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
        -Wno-missing-field-initializers $<$<BOOL:${QEL_WERROR}>:-Werror>)
    if(QEL_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
            -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# qel_library(<name> [STATIC|SHARED] DIRS <dir>... LINK <lib>...): a library
# made of every source in the given folders, so that adding a file needs no
# edit here.
function(qel_library name)
    cmake_parse_arguments(ARG "STATIC;SHARED" "" "DIRS;LINK;SOURCES" ${ARGN})
    set(sources ${ARG_SOURCES})
    foreach(dir ${ARG_DIRS})
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(NOT cpp)
        # A folder whose code is still to come: an interface target keeps the
        # targets that link it building.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/Source)
        if(ARG_LINK)
            target_link_libraries(${name} INTERFACE ${ARG_LINK})
        endif()
        return()
    endif()
    if(ARG_SHARED)
        add_library(${name} SHARED ${sources})
    else()
        add_library(${name} STATIC ${sources})
    endif()
    qel_target_defaults(${name})
    if(ARG_LINK)
        target_link_libraries(${name} PUBLIC ${ARG_LINK})
    endif()
endfunction()

# qel_test(<name> DIRS <dir>... LINK <lib>... [GUI]): one GoogleTest program
# per test folder, registered with CTest. GUI tests run on the offscreen
# platform plugin.
function(qel_test name)
    cmake_parse_arguments(ARG "GUI" "" "DIRS;LINK;SOURCES" ${ARGN})
    set(sources ${ARG_SOURCES})
    foreach(dir ${ARG_DIRS})
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
        list(APPEND sources ${found})
    endforeach()
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(NOT cpp)
        return()
    endif()
    add_executable(${name} ${sources})
    qel_target_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    if(ARG_GUI)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS gui)
    else()
        set_tests_properties(${name} PROPERTIES LABELS core)
    endif()
endfunction()
