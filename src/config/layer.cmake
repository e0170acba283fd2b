vz_layer(vz_config config vz_core vz_engine)
# The record classes live one folder down.
file(GLOB _cfg_tables CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/config/tables/*.cpp")
target_sources(vz_config PRIVATE ${_cfg_tables})
