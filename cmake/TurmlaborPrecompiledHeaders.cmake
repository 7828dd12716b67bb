# Qt's headers are most of the work of every compile here: a window test spends about
# nine of its ten seconds in them. Each family of targets parses them once, into a
# precompiled header, and the targets compiled with the same settings reuse it.
# -Winvalid-pch makes a header that the compiler cannot reuse a warning (an error in CI)
# rather than a silent slow build.
option(TURMLABOR_PRECOMPILED_HEADERS "Precompile Qt's headers once per family of targets" ON)
if(TURMLABOR_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Winvalid-pch)
endif()

set(TURMLABOR_CORE_HEADERS <QList> <QObject> <QString> <QStringList> <QTimer>
    <deque> <functional> <memory> <string>)
set(TURMLABOR_WIDGETS_HEADERS ${TURMLABOR_CORE_HEADERS} <QAccessible> <QApplication>
    <QCheckBox> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPointer> <QStyle>
    <QWidget>)

# Gives TARGET its own precompiled header of the Qt headers of KIND (core, widgets),
# together with Qt Test's when TEST is given.
function(turmlabor_precompile target kind)
  if(NOT TURMLABOR_PRECOMPILED_HEADERS)
    return()
  endif()
  string(TOUPPER "${kind}" kind)
  set(headers ${TURMLABOR_${kind}_HEADERS})
  if("TEST" IN_LIST ARGN)
    list(APPEND headers <QtTest>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# TARGET uses the precompiled header of FROM, which is compiled with the same settings
# (the same Qt modules, and both libraries or both programs: -fPIC and -fPIE differ).
function(turmlabor_reuse_precompiled target from)
  if(TURMLABOR_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# TARGET, a test program in the current folder, reuses the precompiled header of that
# folder's test programs of KIND (core, widgets), made on first use. One per folder: Qt
# Test defines each program's folders as macros that its header reads. Making it costs
# about what three test programs save, so it is for folders with many.
function(turmlabor_precompile_test target kind)
  if(NOT TURMLABOR_PRECOMPILED_HEADERS)
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "${folder}" folder)
  set(anchor precompiled_${folder}_${kind})
  if(NOT TARGET ${anchor})
    # A program that does nothing, compiled as the test programs are.
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${anchor}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    add_executable(${anchor} ${source})
    if(kind STREQUAL "core")
      target_link_libraries(${anchor} PRIVATE Qt6::Test Qt6::Core)
    else()
      target_link_libraries(${anchor} PRIVATE Qt6::Test Qt6::Widgets)
    endif()
    turmlabor_precompile(${anchor} ${kind} TEST)
  endif()
  turmlabor_reuse_precompiled(${target} ${anchor})
endfunction()
