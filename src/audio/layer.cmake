vz_layer(vz_audio audio vz_engine)
