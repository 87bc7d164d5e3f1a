# The component pack as a CMake package, for programs that build forms of
# their own from the runtime and the components:
#
#   find_package(Kesto 1.0 REQUIRED)
#   target_link_libraries(my_form PRIVATE Kesto::components)
#
# The folders' static libraries are exported under the folders' names
# (Kesto::kol, Kesto::platform, Kesto::runtime, Kesto::bridge, Kesto::logic,
# Kesto::visual; the tracer and its trace window, of components/logic, are
# Kesto::tracer), and Kesto::components stands for the whole pack. The test
# form's own library (app/) is a program, not part of the pack, and stays out;
# its nested-schema units serve every schema and are Kesto::nested. Schema
# files are read by Kesto::schema (schema/SchemaChecker.h, LoadedSchema.h),
# and the kesto-schema tool is installed with it.
#
# Everything here belongs to the development install component: the program's
# Debian package (cmake/KestoInstall.cmake) carries the program alone.
#
#   cmake --install BUILD_DIR --prefix PREFIX --component development
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KESTO_DEVELOPMENT_COMPONENT development)
set(package_destination ${CMAKE_INSTALL_LIBDIR}/cmake/Kesto)

# The whole pack behind one name.
add_library(kesto_components INTERFACE)
target_link_libraries(kesto_components INTERFACE kesto_visual kesto_logic kesto_tracer)

# Library target, then the folders whose headers are its public headers.
set(exported_libraries
    kesto_kol "platform/kol"
    kesto_platform "platform/vcl|platform/win|platform/qt|platform/kol"
    kesto_runtime runtime
    kesto_bridge bridge
    kesto_logic components/logic
    kesto_tracer components/logic
    kesto_visual components/visual
    kesto_nested "app/ksMultiElement.h|app/ksEditMulti.h|app/ksMultiBase.h|app/SchemaRoot.h"
    kesto_schema schema)

# The platform's Qt-side helpers include Qt and are for platform/*.cpp alone:
# no public header may reach them, and they are not installed.
set(platform_internal_headers
    ${PROJECT_SOURCE_DIR}/platform/qt/EventRouter.h
    ${PROJECT_SOURCE_DIR}/platform/qt/FocusDeferral.h
    ${PROJECT_SOURCE_DIR}/platform/qt/HeldMenu.h
    ${PROJECT_SOURCE_DIR}/platform/qt/InputState.h
    ${PROJECT_SOURCE_DIR}/platform/qt/PaintPass.h
    ${PROJECT_SOURCE_DIR}/platform/qt/PopupFollow.h
    ${PROJECT_SOURCE_DIR}/platform/qt/RepeatFilter.h
    ${PROJECT_SOURCE_DIR}/platform/qt/QtSupport.h
    ${PROJECT_SOURCE_DIR}/platform/qt/WidgetItems.h
    ${PROJECT_SOURCE_DIR}/platform/qt/WidgetTable.h)

# KOL's folder holds two libraries: the window-less units and its windows.
get_property(kol_windowless_sources TARGET kesto_kol PROPERTY SOURCES)
list(TRANSFORM kol_windowless_sources REPLACE "\\.cpp$" ".h" OUTPUT_VARIABLE kol_windowless_headers)

# components/logic likewise: the logic components, and the tracer with its window.
get_property(tracer_sources TARGET kesto_tracer PROPERTY SOURCES)
list(TRANSFORM tracer_sources REPLACE "\\.cpp$" ".h" OUTPUT_VARIABLE tracer_headers)

set(exported_targets kesto_components)
set(exported_names components)
while(exported_libraries)
  list(POP_FRONT exported_libraries target folders)
  # A new unit's header is picked up as its .cpp is.
  string(REPLACE "|" ";" folders "${folders}")
  list(TRANSFORM folders PREPEND "${PROJECT_SOURCE_DIR}/")
  list(TRANSFORM folders APPEND "/*.h")
  # A folder shared with the program names its headers one by one.
  list(TRANSFORM folders REPLACE "\\.h/\\*\\.h$" ".h")
  file(GLOB headers CONFIGURE_DEPENDS ${folders})
  list(REMOVE_ITEM headers ${platform_internal_headers})
  if(target STREQUAL "kesto_kol")
    set(headers ${kol_windowless_headers})
  elseif(target STREQUAL "kesto_platform")
    list(REMOVE_ITEM headers ${kol_windowless_headers})
  elseif(target STREQUAL "kesto_tracer")
    set(headers ${tracer_headers})
  elseif(target STREQUAL "kesto_logic")
    list(REMOVE_ITEM headers ${tracer_headers})
  endif()
  target_sources(${target} PUBLIC
                 FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${headers})
  string(REGEX REPLACE "^kesto_" "" name ${target})
  list(APPEND exported_targets ${target})
  list(APPEND exported_names ${name})
endwhile()

foreach(target IN LISTS exported_targets)
  list(FIND exported_targets ${target} position)
  list(GET exported_names ${position} name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  # The same names inside this tree as for users of the installed package.
  add_library(Kesto::${name} ALIAS ${target})
  # The sanitizer build's libraries are instrumented: whatever links them
  # needs the sanitizers' run-time libraries too.
  if(KESTO_SANITIZE)
    target_link_options(${target} INTERFACE $<INSTALL_INTERFACE:-fsanitize=address,undefined>)
  endif()
endforeach()

install(TARGETS ${exported_targets}
        EXPORT KestoTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${KESTO_DEVELOPMENT_COMPONENT}
        FILE_SET HEADERS DESTINATION ${KESTO_INSTALL_INCLUDEDIR} COMPONENT ${KESTO_DEVELOPMENT_COMPONENT})
if(TARGET kesto-schema)
  # Exported too: kesto_add_schema runs it as Kesto::kesto-schema.
  install(TARGETS kesto-schema EXPORT KestoTargets
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${KESTO_DEVELOPMENT_COMPONENT})
endif()
install(EXPORT KestoTargets
        NAMESPACE Kesto::
        DESTINATION ${package_destination}
        COMPONENT ${KESTO_DEVELOPMENT_COMPONENT})

set(KESTO_EXPORTED_NAMES ${exported_names})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KestoConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/KestoConfig.cmake
                              INSTALL_DESTINATION ${package_destination})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KestoConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KestoConfig.cmake ${PROJECT_BINARY_DIR}/KestoConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/KestoSchema.cmake
        DESTINATION ${package_destination}
        COMPONENT ${KESTO_DEVELOPMENT_COMPONENT})
