# kesto_add_schema(TARGET FILE... [NAMESPACE NAME] [INCLUDE_PREFIX DIR])
#
# Compiles schema files into TARGET: at build time `kesto-schema generate`
# writes the C++ unit of each FILE's schema and of every nested schema it
# reaches, the units are compiled into TARGET, and the folder they are written
# to is on TARGET's include path. A FILE reached from another FILE given is
# generated once, with it. A unit is made again when its file, a nested file it
# reaches, or the generator changes; a file with faults fails the build with
# the faults `kesto-schema check` prints.
#
#   kesto_add_schema(counter counter.toml)              # #include "ksSimpleForm_1C0A5E1.h"
#   kesto_add_schema(my_app form.toml NAMESPACE my)     # the classes in namespace my
#   kesto_add_schema(kesto_app forms/testform.toml INCLUDE_PREFIX app)
#                                                       # #include "app/ksSimpleForm_1B28190.h"
#
# The units are named after the schemas' classes, which are read from the
# files' `class = "..."` lines here, and the nested files from their
# `ChildBuilder = "..."` lines: a change to either reconfigures the build.
# The generated sources are listed in TARGET's property KESTO_SCHEMA_SOURCES.
#
# The generator is the executable target named by KESTO_SCHEMA_GENERATOR:
# Kesto::kesto-schema of the installed package, or the tree's own kesto-schema.
if(NOT DEFINED KESTO_SCHEMA_GENERATOR)
  set(KESTO_SCHEMA_GENERATOR Kesto::kesto-schema)
endif()

# The quoted value of the first line `key = "..."` (or '...') of a schema file.
function(_kesto_schema_value file key result)
  file(STRINGS ${file} lines REGEX "^[ \t]*${key}[ \t]*=")
  set(values "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*${key}[ \t]*=[ \t]*[\"']([^\"']*)[\"']")
      list(APPEND values ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${result} ${values} PARENT_SCOPE)
endfunction()

# The file and every nested schema file it reaches, each once.
function(_kesto_schema_reach file result)
  set(reached "")
  set(pending ${file})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST reached OR NOT EXISTS ${current})
      continue()
    endif()
    list(APPEND reached ${current})
    get_filename_component(folder ${current} DIRECTORY)
    _kesto_schema_value(${current} ChildBuilder nested)
    foreach(name IN LISTS nested)
      list(APPEND pending ${folder}/${name})
    endforeach()
  endwhile()
  set(${result} ${reached} PARENT_SCOPE)
endfunction()

function(kesto_add_schema target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAMESPACE;INCLUDE_PREFIX" "")
  if(NOT TARGET ${target})
    message(FATAL_ERROR "kesto_add_schema: ${target} is not a target")
  endif()
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kesto_add_schema: no schema file given for ${target}")
  endif()
  set(include_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
  set(out_dir ${include_dir})
  if(arg_INCLUDE_PREFIX)
    set(out_dir ${include_dir}/${arg_INCLUDE_PREFIX})
  endif()
  set(options "")
  if(arg_NAMESPACE)
    set(options --namespace ${arg_NAMESPACE})
  endif()

  set(files "")
  foreach(file IN LISTS arg_UNPARSED_ARGUMENTS)
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "kesto_add_schema: no schema file ${file}")
    endif()
    list(APPEND files ${file})
  endforeach()

  # A file another one reaches is generated with it.
  set(all_reached "")
  set(covered "")
  foreach(file IN LISTS files)
    _kesto_schema_reach(${file} reach_${file})
    set(others ${reach_${file}})
    list(REMOVE_ITEM others ${file})
    list(APPEND covered ${others})
    list(APPEND all_reached ${reach_${file}})
  endforeach()

  set(generated "")
  foreach(file IN LISTS files)
    if(file IN_LIST covered)
      continue()
    endif()
    set(outputs "")
    foreach(schema IN LISTS reach_${file})
      _kesto_schema_value(${schema} class class_name)
      list(LENGTH class_name count)
      if(NOT count EQUAL 1 OR NOT class_name MATCHES "^TClass")
        message(FATAL_ERROR "kesto_add_schema: ${schema} has no one line `class = \"TClass...\"`")
      endif()
      string(REGEX REPLACE "^TClass" "ks" unit ${class_name})
      list(APPEND outputs ${out_dir}/${unit}.h ${out_dir}/${unit}.cpp)
    endforeach()
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${outputs}
                       COMMAND ${KESTO_SCHEMA_GENERATOR} generate ${file} -o ${out_dir} ${options}
                       DEPENDS ${reach_${file}} ${KESTO_SCHEMA_GENERATOR}
                       COMMENT "Generating the schema of ${name}"
                       VERBATIM)
    list(APPEND generated ${outputs})
  endforeach()

  list(REMOVE_DUPLICATES all_reached)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${all_reached})
  target_sources(${target} PRIVATE ${generated})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${include_dir}>)
  set_property(TARGET ${target} APPEND PROPERTY KESTO_SCHEMA_SOURCES ${generated})
endfunction()
