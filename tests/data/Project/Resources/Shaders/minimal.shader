vertex minimal
fragment minimal
