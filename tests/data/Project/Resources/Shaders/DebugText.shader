vertex DebugText
fragment DebugText
