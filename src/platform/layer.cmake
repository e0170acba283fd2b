vz_layer(vz_platform platform vz_core vz_engine)
