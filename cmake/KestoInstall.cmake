# Install rules of the program as a desktop application, and its Debian
# package. Everything here belongs to one install component, so the package
# carries the program alone whatever other install rules the tree gains.
#
#   cmake --install BUILD_DIR --prefix PREFIX --component program
#   cpack --config BUILD_DIR/CPackConfig.cmake
if(NOT TARGET Kesto)
  return()
endif()

include(GNUInstallDirs)

# The desktop knows the program by this id: the desktop entry, the icon and
# the AppStream component are named after it. It is a reverse domain name as
# the AppStream validator asks; the project has no domain of its own yet, so
# the default sits under the reserved example domain.
set(KESTO_APP_ID "org.example.Kesto" CACHE STRING "Application id: names the desktop entry, icon and AppStream component")
# The program names its windows' desktop entry by the same id.
target_compile_definitions(kesto_app PUBLIC KESTO_APP_ID="${KESTO_APP_ID}")
set(KESTO_SCREENSHOT_URL "https://kesto.example.org/screenshots/main-window.png"
    CACHE STRING "Where the AppStream screenshot is published (app/desktop/screenshot-main-window.png)")
set(KESTO_PACKAGE_CONTACT "Kesto maintainers <maintainers@kesto.example.org>"
    CACHE STRING "Maintainer field of the Debian package")

# A command is typed in lower case; the build tree keeps the target's own name.
# Wayland's app id and X11's WM_CLASS are taken from this file name too, which
# is how the desktop matches the running window to its entry (StartupWMClass).
set(KESTO_PROGRAM_NAME kesto)
set(KESTO_INSTALL_COMPONENT program)

set(desktop_source ${PROJECT_SOURCE_DIR}/app/desktop)
set(desktop_build ${PROJECT_BINARY_DIR}/app/desktop)
set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# install(TARGETS) cannot rename, so the binary goes in as a program file, and
# is stripped the way install(TARGETS) would strip it (cmake --install --strip,
# and CPack with CPACK_STRIP_FILES).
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

# The Debian package. Its dependencies come from the binary (dpkg-shlibdeps);
# only Qt's Wayland plugin is named here, because Qt loads it at run time and
# no linked library shows it. The icon cache and the menu are refreshed by the
# triggers of Debian's hicolor-icon-theme and desktop-file-utils.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kesto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KESTO_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Test form of a pack of visual components wired by a dataflow schema")
# CPack writes the description into its own configuration file: no quotes or
# semicolons in it.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop program built from a drawn dataflow schema: one main window whose
buttons, edit boxes, lists, sliders and tabs drive each other through links,
and a small Debug window that shows the values passing one of them.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};${KESTO_INSTALL_COMPONENT};/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
