# Debian packages of the install tree, made by CPack (./run package): one package per deliverable, the
# suite's shared runtime libraries in zentrilo-common, and -dev packages for the two libraries. Each
# package's dependencies on Debian's libraries are computed from its binaries (dpkg-shlibdeps); those on
# the suite's own packages are named here, at the exact version.
set(SUITE_PACKAGE_MAINTAINER "Zentrilo suite maintainers <maintainers@zentrilo.example>"
  CACHE STRING "The Maintainer of the Debian packages")
# The date of the release in the packages' changelogs, fixed so that every build writes the same files.
set(SUITE_RELEASE_DATE "Fri, 18 Dec 2026 12:00:00 +0000")

# component | package | section | suite packages it needs | summary | description
set(SUITE_DEB_PACKAGES
  "common|zentrilo-common|libs||shared runtime libraries of the Zentrilo desktop suite|The windowing layer, the XML and HTTP utility library and the thread pool that the suite's programs and libraries share."
  "parcelkeep|parcelkeep|net|zentrilo-common|typed data items over HTTP between programs and a gateway|Parcelkeep carries typed data items as XML envelopes over HTTP, with a block-wise download and a thread-pool sync task. The package holds the library, the sample gateway parcelkeep-gateway and its client parcelkeep-fetch."
  "parcelkeep-dev|parcelkeep-dev|libdevel|parcelkeep|development files of Parcelkeep|Headers, CMake packages (Parcelkeep, Basalt, Workyard) and pkg-config files for building programs on Parcelkeep."
  "patchwatch|patchwatch|admin|zentrilo-common|keeps an installation up to date with service packs|Patchwatch checks an update server for new service packs, downloads, verifies and unpacks them, shows a tip dialog (loaded only when shown) and applies, discards or uninstalls them. The package holds the library, patchwatch-host and patchwatch-sign."
  "patchwatch-dev|patchwatch-dev|libdevel|patchwatch|development files of Patchwatch|Headers, the CMake package Patchwatch and the pkg-config file for building host programs on Patchwatch."
  "diffhound|diffhound|net|zentrilo-common|routing-table regression runs on saved device configurations|Diffhound floods network models built from saved device configurations and compares the simulated routing tables with live ones, writing text reports. A sample catalogue is in /usr/share/diffhound/catalogue."
  "iconwright|iconwright|graphics|zentrilo-common|editor for the device symbols of network maps|Iconwright is a windowed editor for device symbols: lines, shapes, texts, images and glue points in thirteen display states. The sample symbol library is in /usr/share/iconwright/Resource."
  "termbench|termbench|net|zentrilo-common|test host for terminal-session windows|Termbench opens terminal-session windows to the devices of its test configuration in every connection variant and starts the IP accounting dialog. A sample configuration is in /usr/share/termbench.")

# suite_wrap_words(<out> <text>): <text> in lines of at most 72 characters.
function(suite_wrap_words out text)
  string(REPLACE " " ";" words "${text}")
  set(wrapped "")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line AND length GREATER 72)
      string(APPEND wrapped "${line}\n")
      set(line "${word}")
    elseif(line)
      string(APPEND line " ${word}")
    else()
      set(line "${word}")
    endif()
  endforeach()
  set(${out} "${wrapped}${line}" PARENT_SCOPE)
endfunction()

set(CPACK_COMPONENTS_ALL "")
foreach(entry IN LISTS SUITE_DEB_PACKAGES)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 component)
  list(GET fields 1 package)
  list(GET fields 2 section)
  list(GET fields 3 needs)
  list(GET fields 4 summary)
  list(GET fields 5 description)
  list(APPEND CPACK_COMPONENTS_ALL ${component})
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section})
  suite_wrap_words(description "${description}")
  set(CPACK_COMPONENT_${upper}_DESCRIPTION "${summary}\n${description}")
  # Packages with shared libraries let dpkg run ldconfig once, through its trigger.
  if(section STREQUAL "libs" OR component MATCHES "^(parcelkeep|patchwatch)$")
    set(CPACK_DEBIAN_${upper}_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
  endif()
  if(needs)
    set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "${needs} (= ${PROJECT_VERSION})")
  endif()

  # Every package carries its copyright file and changelog.
  set(SUITE_DEB_PACKAGE ${package})
  set(docs ${CMAKE_BINARY_DIR}/debian/${package})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${docs}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${docs}/changelog @ONLY)
  add_custom_command(OUTPUT ${docs}/changelog.gz
    COMMAND gzip -9nc ${docs}/changelog > ${docs}/changelog.gz
    DEPENDS ${docs}/changelog)
  add_custom_target(debian_docs_${component} ALL DEPENDS ${docs}/changelog.gz)
  install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
    COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentrilo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zentrilo")
set(CPACK_PACKAGE_CONTACT "${SUITE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The suite's own libraries are found in the build tree; the packages above name them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
