# Where the public headers go under the install prefix, keeping the tree's
# own include paths beneath it: include/kesto/runtime/Share.h.
set(KESTO_INSTALL_INCLUDEDIR include/kesto)

# Each folder is one library made of every .cpp in it, so that adding a unit
# means adding its .h/.cpp pair and nothing else.
function(kesto_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  kesto_include_tree(${name})
endfunction()

# Users include the same paths (runtime/Share.h) from the source tree here
# and from the installed headers (cmake/KestoPackage.cmake).
function(kesto_include_tree name)
  set(include_dirs $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${KESTO_INSTALL_INCLUDEDIR}>)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${include_dirs})
  else()
    target_include_directories(${name} PUBLIC ${include_dirs})
  endif()
endfunction()

function(kesto_link name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# Links an executable that starts the program with the functions its start-up
# runs first in its text, in the order cmake/startup-order.txt gives (made by
# scripts/startup-order.sh from a profile of one start); the rest follows as
# the linker lays it out. Without a linker that takes an ordering file the
# executable is linked as any other.
function(kesto_startup_layout name)
  if(KESTO_HAS_SYMBOL_ORDERING)
    target_link_options(${name} PRIVATE -fuse-ld=lld -Wl,--symbol-ordering-file=${KESTO_STARTUP_ORDER} -Wl,--no-warn-symbol-ordering)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${KESTO_STARTUP_ORDER})
  endif()
endfunction()
