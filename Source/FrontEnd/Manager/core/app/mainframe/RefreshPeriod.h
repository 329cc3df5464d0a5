// How often the frames redraw under load: the refresh timer's period follows
// the message rate, and a burst of posts past the period's limit forces a
// refresh at once.
#pragma once

// The period in milliseconds for a message rate (messages a second): 250,
// then 310, 370, 430 and 500 above 2500, 5000, 7500 and 10000.
int RefreshPeriodForRate(int messagesPerSecond);

// The posts since the last refresh that a period allows before the next one
// forces a refresh: 1000 at 250 ms up to 2000 at 500 ms.
int PostLimitForPeriod(int periodMs);

// The tick classes of a frame's tick mask that tick `tick` (1 to 300) runs:
// 0x002 every tick, 0x004 even ticks, then 0x008, 0x010, 0x020, 0x040,
// 0x080, 0x100 and 0x200 for ticks divisible by 5, 10, 15, 20, 30, 60 and
// 300. Every period divides 300, so the classes keep their rhythm across the
// wrap from 300 to 1.
int TickClassesDue(int tick);
