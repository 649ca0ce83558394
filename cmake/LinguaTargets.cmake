# Every layer is one library made of the sources in its folder, so adding a
# file needs no CMake change. PUBLIC: layers and libraries its headers
# include; PRIVATE: those only its sources use.
function(lingua_layer target)
  cmake_parse_arguments(ARG "QT" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# A GoogleTest program run by CTest. Tests get the source tree and the output
# folder of the built programs through compile definitions.
function(lingua_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  # tests include their helpers as "tests/..." even when they link no layer
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(ARG_GUI)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    LINGUA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LINGUA_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set(env "LC_ALL=C.UTF-8" "LANG=C.UTF-8")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# GUI tests run on Qt's offscreen platform and bring their own main
# (tests/support/ui/gui_test_main.cpp) that creates the one QApplication.
function(add_gui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  lingua_test(${name} GUI SOURCES ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/ui/gui_test_main.cpp LIBS ${ARG_LIBS})
endfunction()

# Runs test program `name` a second time as an unprivileged user when CTest
# runs as root: its permission tests skip for root.
function(lingua_test_unprivileged name)
  add_test(NAME ${name}_unprivileged
           COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run-unprivileged.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name}_unprivileged PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8" TIMEOUT 300)
endfunction()
