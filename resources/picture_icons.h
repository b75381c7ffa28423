// The icons the program's pictures draw: menu tiles, tool-bar buttons and
// icon resources. The picture generator draws each; the centre-page zone
// table names the one each zone's tile shows.
#pragma once

enum class PictureIcon {
  Box, BoxIn, BoxOut, BoxAdjust, StockCheck, Tag, Truck, ListDoc, Report,
  Person, People, Employee, Bank, Deposit, Card, Cheque, Register, Accounts,
  Invoice, Estimate, Payment, Payroll, Stopwatch, Timesheet,
  PurchaseOrder, ReceiveBill, Bill, PayBill,
  Exit, Home, Brand, Check, Cross, Find, Server,
  // Tool-bar commands of the document screens and lists.
  Save, Print, ArrowUp, ArrowDown, ArrowForward, CurvedArrow, Bin,
  // The time-tracking window's clock commands.
  Play, Pause, Stop,
};
