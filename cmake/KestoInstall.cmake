# Install rules of the program as a desktop application. Everything here
# belongs to one install component, so the Debian package (debian/rules)
# carries the program alone whatever other install rules the tree gains.
#
#   cmake --install BUILD_DIR --prefix PREFIX --component program
if(NOT TARGET Kesto)
  return()
endif()

include(GNUInstallDirs)

# The desktop knows the program by this id: the desktop entry, the icon and
# the AppStream component are named after it. It is a reverse domain name in
# lower case as the AppStream validator asks; the project has no domain of its
# own yet, so the default sits under the reserved example domain.
set(KESTO_APP_ID "org.example.kesto" CACHE STRING "Application id: names the desktop entry, icon and AppStream component")
# A tree configured while the default had a capital letter moves to the new one.
if(KESTO_APP_ID STREQUAL "org.example.Kesto")
  set_property(CACHE KESTO_APP_ID PROPERTY VALUE "org.example.kesto")
endif()
# The program names its windows' desktop entry by the same id.
target_compile_definitions(kesto_program PUBLIC KESTO_APP_ID="${KESTO_APP_ID}")
set(KESTO_SCREENSHOT_URL "https://kesto.example.org/screenshots/main-window.png"
    CACHE STRING "Where the AppStream screenshot is published (app/desktop/screenshot-main-window.png)")

# A command is typed in lower case; the build tree keeps the target's own name.
# Wayland's app id and X11's WM_CLASS are taken from this file name too, which
# is how the desktop matches the running window to its entry (StartupWMClass).
set(KESTO_PROGRAM_NAME kesto)
set(KESTO_INSTALL_COMPONENT program)

set(desktop_source ${PROJECT_SOURCE_DIR}/app/desktop)
set(desktop_build ${PROJECT_BINARY_DIR}/app/desktop)
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# install(TARGETS) cannot rename, so the binary goes in as a program file, and
# is stripped the way install(TARGETS) would strip it (cmake --install --strip;
# the Debian package strips it itself, keeping the symbols in its -dbgsym).
install(PROGRAMS $<TARGET_FILE:Kesto>
        DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME ${KESTO_PROGRAM_NAME}
        COMPONENT ${KESTO_INSTALL_COMPONENT})
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\"
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${KESTO_PROGRAM_NAME}\")
    endif()"
    COMPONENT ${KESTO_INSTALL_COMPONENT})
endif()

configure_file(${desktop_source}/kesto.desktop.in ${desktop_build}/${KESTO_APP_ID}.desktop @ONLY)
configure_file(${desktop_source}/kesto.metainfo.xml.in ${desktop_build}/${KESTO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_build}/${KESTO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT ${KESTO_INSTALL_COMPONENT})
install(FILES ${desktop_build}/${KESTO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT ${KESTO_INSTALL_COMPONENT})

# The 32-pixel icon is the ICON0 artwork itself; the other sizes are rendered
# from the scalable icon drawn after it (app/desktop/render-icons.sh), each
# file named for its size: icons/kesto-SIZE.png.
install(FILES ${PROJECT_SOURCE_DIR}/app/resources/ICON0.png
        DESTINATION ${icon_theme}/32x32/apps
        RENAME ${KESTO_APP_ID}.png
        COMPONENT ${KESTO_INSTALL_COMPONENT})
file(GLOB theme_icons CONFIGURE_DEPENDS ${desktop_source}/icons/kesto-*.png)
foreach(icon IN LISTS theme_icons)
  string(REGEX REPLACE ".*/kesto-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon}
          DESTINATION ${icon_theme}/${size}x${size}/apps
          RENAME ${KESTO_APP_ID}.png
          COMPONENT ${KESTO_INSTALL_COMPONENT})
endforeach()
install(FILES ${desktop_source}/kesto.svg
        DESTINATION ${icon_theme}/scalable/apps
        RENAME ${KESTO_APP_ID}.svg
        COMPONENT ${KESTO_INSTALL_COMPONENT})

# The manual page goes in as written: the package build compresses it as
# Debian's policy asks, and man reads it either way.
configure_file(${PROJECT_SOURCE_DIR}/docs/kesto.1.in ${PROJECT_BINARY_DIR}/docs/${KESTO_PROGRAM_NAME}.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/docs/${KESTO_PROGRAM_NAME}.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT ${KESTO_INSTALL_COMPONENT})
