# The folder that runs on a bare Windows, as `cmake --install` lays it out: the program
# and the projector launcher, the plugins Qt loads, Qt's German texts, and every DLL that
# any of them imports, found by CMake's runtime-dependency resolution until only
# Windows' own DLLs are left. scripts/build-windows.sh zips it and builds the setup.

set(_qt "${QT6_INSTALL_PREFIX}")
install(TARGETS turmlabor projector_launcher RUNTIME DESTINATION .)
install(FILES "${_qt}/plugins/platforms/qwindows.dll" DESTINATION platforms)
# Qt 6.8's Windows styles (the classic look and Windows 11's) in one plugin.
install(FILES "${_qt}/plugins/styles/qmodernwindowsstyle.dll" DESTINATION styles)
install(FILES "${TURMLABOR_QT_GERMAN_TEXTS}" DESTINATION translations)
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/windows/qt.conf"
     CONTENT "[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n")
install(FILES "${PROJECT_BINARY_DIR}/windows/qt.conf" DESTINATION .)

# What the Qt DLLs are, for a school's IT and its scanner: Qt's version, Debian's source
# package and the patches applied, as scripts/cross-qt.sh wrote them beside that Qt.
set(_qt_source "${_qt}/turmlabor-qt-source.txt")
if(EXISTS "${_qt_source}")
  file(STRINGS "${_qt_source}" _patches)
  list(POP_FRONT _patches _package)
  list(LENGTH _patches _count)
  list(JOIN _patches "\r\n  " _patches)
  file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/windows/Qt-Version.txt" CONTENT
"Turmlabor für Windows verwendet Qt ${Qt6_VERSION}, gebaut aus Debians Quellpaket\r
${_package} mit diesen ${_count} Korrekturen, die Debian von den Qt-Entwicklern\r
übernommen hat, alle Sicherheitskorrekturen (CVE) darunter:\r
\r
  ${_patches}\r
")
  install(FILES "${PROJECT_BINARY_DIR}/windows/Qt-Version.txt" DESTINATION .)
endif()

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                OUTPUT_VARIABLE _libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(_gcc_runtime "${_libgcc}" DIRECTORY)
find_program(TURMLABOR_MINGW_OBJDUMP ${TURMLABOR_MINGW_TRIPLE}-objdump REQUIRED)
find_program(TURMLABOR_MINGW_STRIP ${TURMLABOR_MINGW_TRIPLE}-strip REQUIRED)
# Windows' own DLLs, on every Windows from 10 on: never shipped.
set(_system_dlls advapi32 authz bcrypt comctl32 comdlg32 crypt32 d3d11 d3d12 d3d9 dwmapi
    dwrite dxgi gdi32 imm32 kernel32 msvcrt mpr netapi32 ntdll ole32 oleaut32 rpcrt4 secur32
    setupapi shcore shell32 shlwapi user32 userenv uxtheme version winmm winspool ws2_32
    wtsapi32)

# Windows names DLLs without regard to case; CMake's resolution looks them up in lower
# case (CMake 3.25) or as the importing file names them (3.31): on Linux it finds them
# through links under both names to the real files.
install(CODE "
  set(_system_dlls ${_system_dlls})
  set(_lookup \"${PROJECT_BINARY_DIR}/windows/dll-lookup\")
  file(REMOVE_RECURSE \"\${_lookup}\")
  file(MAKE_DIRECTORY \"\${_lookup}\")
  foreach(_dir \"${_qt}/bin\" \"${_gcc_runtime}\" \"/usr/${TURMLABOR_MINGW_TRIPLE}/lib\"
               \"/usr/${TURMLABOR_MINGW_TRIPLE}/bin\")
    file(GLOB _dlls \"\${_dir}/*.dll\")
    foreach(_dll IN LISTS _dlls)
      get_filename_component(_name \"\${_dll}\" NAME)
      string(TOLOWER \"\${_name}\" _lower)
      foreach(_link_name IN ITEMS \"\${_name}\" \"\${_lower}\")
        if(NOT EXISTS \"\${_lookup}/\${_link_name}\")
          file(CREATE_LINK \"\${_dll}\" \"\${_lookup}/\${_link_name}\" SYMBOLIC)
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${TURMLABOR_MINGW_OBJDUMP}\")
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES \"$<TARGET_FILE:turmlabor>\" \"$<TARGET_FILE:projector_launcher>\"
    MODULES \"${_qt}/plugins/platforms/qwindows.dll\" \"${_qt}/plugins/styles/qmodernwindowsstyle.dll\"
    DIRECTORIES \"\${_lookup}\"
    PRE_EXCLUDE_REGEXES \"^api-ms-win-\" \"^ext-ms-\"
    RESOLVED_DEPENDENCIES_VAR _found
    UNRESOLVED_DEPENDENCIES_VAR _unfound)
  set(_missing)
  foreach(_dll IN LISTS _unfound)
    string(TOLOWER \"\${_dll}\" _name)
    string(REGEX REPLACE \"\\\\.(dll|drv)$\" \"\" _name \"\${_name}\")
    list(FIND _system_dlls \"\${_name}\" _at)
    if(_at LESS 0)
      list(APPEND _missing \"\${_dll}\")
    endif()
  endforeach()
  if(_missing)
    message(FATAL_ERROR \"Not found and not a Windows system DLL: \${_missing}\")
  endif()
  foreach(_link IN LISTS _found)
    file(REAL_PATH \"\${_link}\" _dll)
    file(INSTALL \"\${_dll}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")
    if(CMAKE_INSTALL_DO_STRIP)
      get_filename_component(_name \"\${_dll}\" NAME)
      execute_process(COMMAND \"${TURMLABOR_MINGW_STRIP}\" --strip-unneeded
                              \"\${CMAKE_INSTALL_PREFIX}/\${_name}\")
    endif()
  endforeach()
")
