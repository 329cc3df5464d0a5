# Shared settings for the project's own targets.

# qel_target_defaults(<target>): warnings (errors unless QEL_WERROR is off),
# the include root `Source`, and the sanitizers when asked for.
function(qel_target_defaults target)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/Source)
    # The controls' Create overloads hide CWnd's, and the data socket's Send
    # overloads the raw one, by design, as in the class library the platform
    # follows: clang's -Wall flags each (GCC's, up to 12, does not look).
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
        -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>
        $<$<BOOL:${QEL_WERROR}>:-Werror>)
    if(QEL_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
            -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
        if(QEL_BUILD_GUI)
            # The window classes follow the class library the platform
            # copies: member calls through a null window pointer that test
            # `this` (GetSafeHwnd and its kin) and static downcasts of
            # GetDlgItem's CWnd* to the control's class. UBSan's null and
            # vptr checks flag both, so the build with the windows leaves
            # them out; the build without a GUI (the libraries below the
            # windows) keeps every check.
            target_compile_options(${target} PUBLIC -fno-sanitize=null,vptr)
        endif()
    endif()
endfunction()

# qel_add_resources(<target> <script.rc>...): compiles each resource script
# into C++ tables (the qel_rc tool) and adds them to the target. The images a
# script names are dependencies of its tables.
function(qel_add_resources target)
    foreach(rc ${ARGN})
        get_filename_component(stem ${rc} NAME_WE)
        set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources/${stem}.rc.cpp)
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources
            COMMAND qel_rc ${rc} ${out} ${out}.d
            DEPENDS qel_rc ${rc}
            DEPFILE ${out}.d
            COMMENT "Compiling resource script ${stem}.rc"
            VERBATIM)
        target_sources(${target} PRIVATE ${out})
    endforeach()
endfunction()

# qel_library(<name> [STATIC|SHARED] DIRS <dir>... LINK <lib>...): a library
# made of every source in the given folders, so that adding a file needs no
# edit here.
function(qel_library name)
    cmake_parse_arguments(ARG "STATIC;SHARED" "" "DIRS;LINK;SOURCES" ${ARGN})
    set(sources ${ARG_SOURCES})
    set(scripts "")
    foreach(dir ${ARG_DIRS})
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
        list(APPEND sources ${found})
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.rc)
        list(APPEND scripts ${found})
    endforeach()
    list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(NOT cpp AND NOT scripts)
        # A folder of headers only (or of none): an interface target keeps
        # the targets that link it building.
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
    qel_add_resources(${name} ${scripts})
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
    set(scripts "")
    foreach(dir ${ARG_DIRS})
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
        list(APPEND sources ${found})
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.rc)
        list(APPEND scripts ${found})
    endforeach()
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(NOT cpp)
        return()
    endif()
    add_executable(${name} ${sources})
    qel_target_defaults(${name})
    qel_add_resources(${name} ${scripts})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
    if(TARGET qel_test_watchdog)
        target_link_libraries(${name} PRIVATE qel_test_watchdog)
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    # Each test program has a runtime folder of its own, so the named
    # mutexes and instance sockets of programs ctest runs side by side never
    # meet (a test holding one would fail another's).
    foreach(variant ${name} ${name}-x11)
        set(runtime ${CMAKE_BINARY_DIR}/test-runtime/${variant})
        file(MAKE_DIRECTORY ${runtime})
        file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    endforeach()
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime/${name}")
    if(ARG_GUI)
        set_tests_properties(${name} PROPERTIES LABELS gui
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime/${name}")
        # The same program again on the X display in DISPLAY (skipped without
        # one), where the screen is read back; programs on one display run one
        # at a time, since they share its stacking and focus.
        add_test(NAME ${name}-x11 COMMAND sh -c "[ -n \"\$DISPLAY\" ] || exit 77; exec \"\$0\" --gtest_brief=1"
            $<TARGET_FILE:${name}>)
        set_tests_properties(${name}-x11 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime/${name}-x11" LABELS x11 TIMEOUT 600
            SKIP_RETURN_CODE 77 RESOURCE_LOCK x11-display)
    else()
        set_tests_properties(${name} PROPERTIES LABELS core)
    endif()
endfunction()
