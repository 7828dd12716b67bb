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

# The Windows version record carries four numbers.
set(TURMLABOR_VERSION_RECORD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," TURMLABOR_VERSION_COMMAS "${TURMLABOR_VERSION_RECORD}")
