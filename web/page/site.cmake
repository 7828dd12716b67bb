# The browser site, laid out by `cmake --install` (scripts/build-web.sh installs it into
# Turmlabor-web/): the page, the program, the icons, and the service worker that keeps
# them for use without the network. Every file the site serves is named once, below; the
# worker's list of what it keeps and the icons the page and the web-app manifest name are
# written from it.

# The icons by what shows them: the browser's tab and the page itself, iOS's home screen,
# and an installed web app (the manifest's).
set(_tab_icon 64)
set(_touch_icon 180)
set(_app_icons 192 512)

set(_page ${PROJECT_SOURCE_DIR}/web/page)
set(_made ${CMAKE_CURRENT_BINARY_DIR}/site)
set(_program_files qtloader.js turmlabor.js turmlabor.wasm)
set(_page_files index.html turmlabor-screen.js turmlabor-page.js turmlabor-view.js
  manifest.webmanifest)
set(_icon_files "")
foreach(_size IN LISTS _tab_icon _touch_icon _app_icons)
  list(APPEND _icon_files turmlabor-${_size}.png)
endforeach()
list(REMOVE_DUPLICATES _icon_files)

# What the page and the manifest name, and what the worker keeps.
set(TURMLABOR_WEB_TAB_ICON turmlabor-${_tab_icon}.png)
set(TURMLABOR_WEB_TOUCH_ICON turmlabor-${_touch_icon}.png)
set(_entries "")
foreach(_size IN LISTS _app_icons)
  list(APPEND _entries
    "    { \"src\": \"turmlabor-${_size}.png\", \"sizes\": \"${_size}x${_size}\", \"type\": \"image/png\" }")
endforeach()
list(JOIN _entries ",\n" TURMLABOR_WEB_APP_ICONS)
# The worker keeps what a visit loads: the page (as "./", which it serves for every
# visit, also one to index.html), its files and the tab's icon. The home screen's and
# the web app's icons are fetched by the system when the page is added, with the network.
set(_kept "\"./\"")
set(_visit_files ${_page_files} ${_program_files} ${TURMLABOR_WEB_TAB_ICON})
list(REMOVE_ITEM _visit_files index.html)
foreach(_file IN LISTS _visit_files)
  string(APPEND _kept ", \"${_file}\"")
endforeach()
set(TURMLABOR_WEB_FILES "${_kept}")
# The build's id is written in after installing, from the installed files themselves
# (scripts/stamp-service-worker.sh).
set(TURMLABOR_WEB_BUILD unstamped)
configure_file(${_page}/index.html ${_made}/index.html @ONLY)
configure_file(${_page}/manifest.webmanifest ${_made}/manifest.webmanifest @ONLY)
configure_file(${_page}/service-worker.js ${_made}/service-worker.js @ONLY)

install(FILES ${_made}/index.html ${_made}/manifest.webmanifest ${_made}/service-worker.js
              ${_page}/turmlabor-screen.js ${_page}/turmlabor-page.js ${_page}/turmlabor-view.js
        DESTINATION Turmlabor-web)
list(TRANSFORM _program_files PREPEND $<TARGET_FILE_DIR:turmlabor>/)
install(FILES ${_program_files} DESTINATION Turmlabor-web)
list(TRANSFORM _icon_files PREPEND ${PROJECT_SOURCE_DIR}/data/icons/)
install(FILES ${_icon_files} DESTINATION Turmlabor-web)
# Apache's and IIS's configurations go with the files; nginx's beside them, for the
# server's own configuration.
install(FILES ${PROJECT_SOURCE_DIR}/web/server/htaccess DESTINATION Turmlabor-web
        RENAME .htaccess)
install(FILES ${PROJECT_SOURCE_DIR}/web/server/web.config DESTINATION Turmlabor-web)
install(FILES ${PROJECT_SOURCE_DIR}/web/server/nginx.conf DESTINATION .
        RENAME nginx-turmlabor.conf)
