Attribute VB_Name = "modShared"
Option Explicit
Public Enum eColour
    Red = 1
End Enum
Public Type tPoint
    X As Long
    Y As Long
End Type
