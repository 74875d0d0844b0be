Attribute VB_Name = "modMain"
Option Explicit

Public Customers As Collection

Sub Main()
    Set Customers = New Collection
    AddCustomer "Ada Lovelace", "ada@example.org"
    AddCustomer "Charles Babbage", "charles@example.org"
    frmCustomers.Show
End Sub

Public Sub AddCustomer(ByVal Name As String, ByVal Email As String)
    Dim Customer As CCustomer
    Set Customer = New CCustomer
    Customer.Name = Name
    Customer.Email = Email
    Customers.Add Customer, Name
End Sub
