vertex Particle
fragment Particle
