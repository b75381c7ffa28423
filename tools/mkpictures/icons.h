// Vector icons, drawn on a 24 x 24 grid and scaled to any box, so the same
// picture serves a 20-pixel tool-bar button and a 40-pixel menu tile.
#pragma once

#include <QPainter>
#include <QRectF>

enum class Icon {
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

// Draws the icon centred in box, as large as the box's shorter side.
void drawIcon(QPainter& painter, Icon icon, const QRectF& box);
