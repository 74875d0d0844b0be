Attribute VB_Name = "modRecords"
Option Explicit
Public Type TRec
    Day As Long
    Note As String
End Type
