vz_layer(vz_player player vz_config)
