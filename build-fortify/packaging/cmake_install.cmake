# Install script for directory: /work/wt/pkg/packaging

# Set the install prefix
if(NOT DEFINED CMAKE_INSTALL_PREFIX)
  set(CMAKE_INSTALL_PREFIX "/usr/local")
endif()
string(REGEX REPLACE "/$" "" CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")

# Set the install configuration name.
if(NOT DEFINED CMAKE_INSTALL_CONFIG_NAME)
  if(BUILD_TYPE)
    string(REGEX REPLACE "^[^A-Za-z0-9_]+" ""
           CMAKE_INSTALL_CONFIG_NAME "${BUILD_TYPE}")
  else()
    set(CMAKE_INSTALL_CONFIG_NAME "RelWithDebInfo")
  endif()
  message(STATUS "Install configuration: \"${CMAKE_INSTALL_CONFIG_NAME}\"")
endif()

# Set the component getting installed.
if(NOT CMAKE_INSTALL_COMPONENT)
  if(COMPONENT)
    message(STATUS "Install component: \"${COMPONENT}\"")
    set(CMAKE_INSTALL_COMPONENT "${COMPONENT}")
  else()
    set(CMAKE_INSTALL_COMPONENT)
  endif()
endif()

# Install shared libraries without execute permission?
if(NOT DEFINED CMAKE_INSTALL_SO_NO_EXE)
  set(CMAKE_INSTALL_SO_NO_EXE "1")
endif()

# Is this installation the result of a crosscompile?
if(NOT DEFINED CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING "FALSE")
endif()

# Set default install directory permissions.
if(NOT DEFINED CMAKE_OBJDUMP)
  set(CMAKE_OBJDUMP "/usr/bin/objdump")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "game" OR NOT CMAKE_INSTALL_COMPONENT)
  if(EXISTS "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/tinselor" AND
     NOT IS_SYMLINK "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/tinselor")
    file(RPATH_CHECK
         FILE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/tinselor"
         RPATH "")
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/games" TYPE EXECUTABLE FILES "/work/wt/pkg/build-fortify/tinselor")
  if(EXISTS "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/tinselor" AND
     NOT IS_SYMLINK "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/tinselor")
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND "/usr/bin/strip" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/tinselor")
    endif()
  endif()
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "game" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/games/tinselor" TYPE DIRECTORY FILES "/work/wt/pkg/build-fortify/sounds")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "game" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "/work/wt/pkg/packaging/org.quillmoor.tinselor.desktop")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "game" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/metainfo" TYPE FILE FILES "/work/wt/pkg/packaging/org.quillmoor.tinselor.metainfo.xml")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "game" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/scalable/apps" TYPE FILE FILES "/work/wt/pkg/packaging/org.quillmoor.tinselor.svg")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "scores" OR NOT CMAKE_INSTALL_COMPONENT)
  if(EXISTS "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/sbin/tinselor-scores" AND
     NOT IS_SYMLINK "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/sbin/tinselor-scores")
    file(RPATH_CHECK
         FILE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/sbin/tinselor-scores"
         RPATH "")
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/sbin" TYPE EXECUTABLE FILES "/work/wt/pkg/build-fortify/service/tinselor-scores")
  if(EXISTS "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/sbin/tinselor-scores" AND
     NOT IS_SYMLINK "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/sbin/tinselor-scores")
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND "/usr/bin/strip" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/sbin/tinselor-scores")
    endif()
  endif()
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "scores" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/system" TYPE FILE FILES "/work/wt/pkg/build-fortify/packaging/tinselor-scores.service")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "game" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man6" TYPE FILE FILES "/work/wt/pkg/build-fortify/packaging/tinselor.6.gz")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "scores" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man8" TYPE FILE FILES "/work/wt/pkg/build-fortify/packaging/tinselor-scores.8.gz")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "game" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/doc/tinselor" TYPE FILE FILES
    "/work/wt/pkg/packaging/copyright"
    "/work/wt/pkg/build-fortify/packaging/changelog.gz"
    )
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "game" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/lintian/overrides" TYPE FILE RENAME "tinselor" FILES "/work/wt/pkg/packaging/tinselor.lintian-overrides")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "scores" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/doc/tinselor-scores" TYPE FILE FILES
    "/work/wt/pkg/packaging/copyright"
    "/work/wt/pkg/build-fortify/packaging/changelog.gz"
    )
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "scores" OR NOT CMAKE_INSTALL_COMPONENT)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/lintian/overrides" TYPE FILE RENAME "tinselor-scores" FILES "/work/wt/pkg/packaging/tinselor-scores.lintian-overrides")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "game" OR NOT CMAKE_INSTALL_COMPONENT)
  execute_process(COMMAND /usr/bin/objcopy --remove-section=.comment
                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/games/tinselor")
endif()

if(CMAKE_INSTALL_COMPONENT STREQUAL "scores" OR NOT CMAKE_INSTALL_COMPONENT)
  execute_process(COMMAND /usr/bin/objcopy --remove-section=.comment
                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/sbin/tinselor-scores")
endif()

