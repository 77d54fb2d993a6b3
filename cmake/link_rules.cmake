# Which library may reach which: checked when the build is configured, so that a link that
# breaks the layout fails at once rather than in review.

# The targets target links, directly or through the libraries it links, into out_var.
function(kvd_linked_targets target out_var)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(linked ${current} ${property})
      if(NOT linked)
        continue()
      endif()
      foreach(library IN LISTS linked)
        # $<LINK_ONLY:x> and the like name x.
        string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" library "${library}")
        if(TARGET ${library} AND NOT library IN_LIST seen)
          list(APPEND seen ${library})
          list(APPEND pending ${library})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when target reaches forbidden.
function(kvd_forbid_link target forbidden reason)
  if(NOT TARGET ${target})
    return()
  endif()
  kvd_linked_targets(${target} linked)
  if(forbidden IN_LIST linked)
    message(FATAL_ERROR "${target} links ${forbidden}: ${reason}")
  endif()
endfunction()

# The libraries take what they need as arguments; only the program reads the settings file, so
# kvd-convert never carries the INI store.
foreach(target core shaping documents system conversions kvd-convert kelvane_web_module)
  kvd_forbid_link(${target} settings
                  "settings are read by the program and passed down as arguments")
endforeach()
