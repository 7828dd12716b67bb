# The build settings that name the maker, and what follows from them.

set(TURMLABOR_WEB_ADDRESS "example.org" CACHE STRING
    "Host name of the maker's web site, shown in the info window and opened with http://")
set(TURMLABOR_MAKER "Turmlabor-Projekt" CACHE STRING
    "The maker's name, for the package, the metadata and the Windows version record")
set(TURMLABOR_MAKER_LINE "Turmlabor-Projekt, 2026" CACHE STRING
    "Closing line of the info window's text: the maker and the period of making")
set(TURMLABOR_MAINTAINER "Turmlabor-Projekt <turmlabor@example.org>" CACHE STRING
    "Maintainer of the Debian package, as name <address>")

if(NOT TURMLABOR_WEB_ADDRESS MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$")
  message(FATAL_ERROR "TURMLABOR_WEB_ADDRESS must be a plain host name, got '${TURMLABOR_WEB_ADDRESS}'")
endif()

# The application id: the web address's host name reversed, then the program's name
# (example.org gives org.example.Turmlabor). Each part becomes a valid id component.
string(TOLOWER "${TURMLABOR_WEB_ADDRESS}" _host)
string(REPLACE "." ";" _parts "${_host}")
list(REVERSE _parts)
set(_components "")
foreach(_part IN LISTS _parts)
  string(REPLACE "-" "_" _part "${_part}")
  if(_part MATCHES "^[0-9]")
    set(_part "_${_part}")
  endif()
  list(APPEND _components "${_part}")
endforeach()
list(JOIN _components "." TURMLABOR_DEVELOPER_ID)
set(TURMLABOR_APP_ID "${TURMLABOR_DEVELOPER_ID}.Turmlabor")
# Qt's German texts for the menus Qt itself adds: the host's, of the same Qt version.
# The Windows folder and the browser build carry them.
set(TURMLABOR_QT_GERMAN_TEXTS /usr/share/qt6/translations/qtbase_de.qm)

# The Windows version record carries four numbers.
set(TURMLABOR_VERSION_RECORD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," TURMLABOR_VERSION_COMMAS "${TURMLABOR_VERSION_RECORD}")
# An MSI compares three numbers: the release's two, then the Windows build of it
# (1.1 in its first Windows build is 1.1.1).
string(REPLACE "." ";" _release_numbers "${TURMLABOR_RELEASE}")
list(APPEND _release_numbers 0)
list(SUBLIST _release_numbers 0 2 _release_numbers)
list(APPEND _release_numbers ${TURMLABOR_WINDOWS_BUILD})
list(JOIN _release_numbers "." TURMLABOR_MSI_VERSION)

# The Windows version record declares code page 1252 (German, Western Europe): a name
# in it must be written with that code page's characters, or Windows shows other ones.
# Beyond printable ASCII, these are the code page's characters.
set(_cp1252_letters "€;‚;ƒ;„;…;†;‡;ˆ;‰;Š;‹;Œ;Ž;‘;’;“;”;•;–;—;˜;™;š;›;œ;ž;Ÿ; ;¡;¢;£;¤;¥;¦;§;¨;©;ª;«;¬;­;®;¯;°;±;²;³;´;µ;¶;·;¸;¹;º;»;¼;½;¾;¿;À;Á;Â;Ã;Ä;Å;Æ;Ç;È;É;Ê;Ë;Ì;Í;Î;Ï;Ð;Ñ;Ò;Ó;Ô;Õ;Ö;×;Ø;Ù;Ú;Û;Ü;Ý;Þ;ß;à;á;â;ã;ä;å;æ;ç;è;é;ê;ë;ì;í;î;ï;ð;ñ;ò;ó;ô;õ;ö;÷;ø;ù;ú;û;ü;ý;þ;ÿ")
function(turmlabor_require_cp1252 setting)
  if("${${setting}}" MATCHES "[\"\\]")
    message(FATAL_ERROR "${setting} '${${setting}}' may not contain \" or \\ "
                        "(German quotes such as „ “ are fine)")
  endif()
  string(REGEX REPLACE "[ -~]" "" _rest "${${setting}}")
  foreach(_letter IN LISTS _cp1252_letters)
    string(REPLACE "${_letter}" "" _rest "${_rest}")
  endforeach()
  if(NOT _rest STREQUAL "")
    message(FATAL_ERROR "${setting} '${${setting}}' has characters that the Windows version "
                        "record's code page 1252 cannot hold: '${_rest}'")
  endif()
endfunction()
turmlabor_require_cp1252(TURMLABOR_MAKER)
turmlabor_require_cp1252(TURMLABOR_MAKER_LINE)

# What the scripts need to know of a build, for them to source instead of reading
# CMake's own files: <build>/turmlabor-build.env.
function(turmlabor_write_build_facts)
  set(_facts "# Written by CMake for the scripts; source it, do not edit it.\n")
  foreach(_pair IN ITEMS
      "TURMLABOR_RELEASE=${TURMLABOR_RELEASE}"
      "TURMLABOR_VERSION_RECORD=${TURMLABOR_VERSION_RECORD}"
      "TURMLABOR_MSI_VERSION=${TURMLABOR_MSI_VERSION}"
      "TURMLABOR_APP_ID=${TURMLABOR_APP_ID}"
      "TURMLABOR_MAKER=${TURMLABOR_MAKER}"
      "TURMLABOR_MAKER_LINE=${TURMLABOR_MAKER_LINE}"
      "TURMLABOR_WEB_ADDRESS=${TURMLABOR_WEB_ADDRESS}"
      "TURMLABOR_SAMPLE_MAKER=${TURMLABOR_SAMPLE_MAKER}"
      "TURMLABOR_SAMPLE_MAKER_LINE=${TURMLABOR_SAMPLE_MAKER_LINE}"
      "TURMLABOR_BUILD_DIR=${PROJECT_BINARY_DIR}"
      "TURMLABOR_QT_PREFIX=${QT6_INSTALL_PREFIX}"
      "TURMLABOR_QT_VERSION=${Qt6_VERSION}"
      "TURMLABOR_QT_BINS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
    string(FIND "${_pair}" "=" _at)
    string(SUBSTRING "${_pair}" 0 ${_at} _name)
    math(EXPR _at "${_at} + 1")
    string(SUBSTRING "${_pair}" ${_at} -1 _value)
    string(REPLACE "'" "'\\''" _value "${_value}")
    string(APPEND _facts "${_name}='${_value}'\n")
  endforeach()
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/turmlabor-build.env" CONTENT "${_facts}" @ONLY)
endfunction()

# A maker whose name and closing line carry umlauts and German quotes: the tests build
# with it to show that the version record and the installer carry them.
set(TURMLABOR_SAMPLE_MAKER "Städtisches Gymnasium Müllheim")
set(TURMLABOR_SAMPLE_MAKER_LINE "„Turmlabor“ – Städtisches Gymnasium Müllheim, 2026")
