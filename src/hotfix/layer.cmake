vz_layer(vz_hotfix hotfix vz_core vz_engine vz_ui)
# The key hot-fix packages must be signed with: a setting of the build
# (-DVZ_HOTFIX_PUBLIC_KEY=<64 hex digits>). Left empty, it is the development key, whose
# secret half never enters the repository (tools/hotfix/README.md).
set(VZ_HOTFIX_PUBLIC_KEY "" CACHE STRING "Ed25519 public key (hex) of the hot-fix package signer; empty: the development key")
set(_hotfix_key "${VZ_HOTFIX_PUBLIC_KEY}")
if(_hotfix_key STREQUAL "")
  file(READ "${CMAKE_SOURCE_DIR}/tools/hotfix/dev_public_key.txt" _hotfix_key)
  string(STRIP "${_hotfix_key}" _hotfix_key)
endif()
target_compile_definitions(vz_hotfix PRIVATE VZ_HOTFIX_PUBLIC_KEY="${_hotfix_key}")
