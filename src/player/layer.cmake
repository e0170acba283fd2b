vz_layer(vz_player player vz_config vz_core vz_engine nlohmann_json::nlohmann_json)
