vertex text
fragment text
