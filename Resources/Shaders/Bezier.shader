vertex Bezier
geometry Bezier
fragment Bezier
