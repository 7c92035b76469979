# SPDX-License-Identifier: Apache-2.0
# Read by cpack for each generator: the installer is named for what it is.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME stagecalc-${CPACK_PACKAGE_VERSION}-setup)
endif()
