vertex SolidColor
fragment SolidColor
