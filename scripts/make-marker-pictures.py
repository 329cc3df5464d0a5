#!/usr/bin/env python3
# The chart markers' pictures (bitmaps 4221, 4222, 4227, 4232, 4233, 4234): white
# ground, the top-left pixel the transparent key. Writes them into the given
# folder (Source/FrontEnd/Manager/chartengine/images).
import zlib, struct, sys, os
W=(255,255,255)
def png(path, rows):
    h=len(rows); w=len(rows[0])
    raw=b''.join(b'\x00'+bytes(c for px in r for c in px) for r in rows)
    def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)
    data=b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',w,h,8,2,0,0,0))+chunk(b'IDAT',zlib.compress(raw,9))+chunk(b'IEND',b'')
    open(path,'wb').write(data)
def grid(w,h): return [[W]*w for _ in range(h)]
out=sys.argv[1]
# Buy: 13x8, tip alone in row 0, base in row 6, row 7 empty.
g=grid(13,8)
for r in range(7):
    for c in range(6-r,6+r+1): g[r][c]=(32,32,255)
png(os.path.join(out,'BuyPicture.png'),g)
# Sell: 13x8, row 0 empty, base in row 1, tip alone in row 7.
g=grid(13,8)
for r in range(1,8):
    k=r-1
    for c in range(k,13-k): g[r][c]=(255,32,32)
png(os.path.join(out,'SellPicture.png'),g)
# Exit: 11x12, a magenta X with dark red edges.
g=grid(11,12)
for r in range(12):
    t=r*10/11.0
    for c in range(11):
        d=min(abs(c-t),abs(c-(10-t)))
        if d<0.75: g[r][c]=(255,0,255)
        elif d<1.75: g[r][c]=(128,0,0)
# The top-left pixel is the transparent key: it stays white.
g[0][0]=W
png(os.path.join(out,'ExitPicture.png'),g)
# Exit long / short: 13x11, a bar in columns 3 to 9 of rows 4 to 6.
for name,col in (('ExitLongPicture.png',(255,0,0)),('ExitShortPicture.png',(0,0,255))):
    g=grid(13,11)
    for r in range(4,7):
        for c in range(3,10): g[r][c]=col
    png(os.path.join(out,name),g)
# Signal: 9x9, a yellow diamond with a black outline.
g=grid(9,9)
for r in range(9):
    for c in range(9):
        d=abs(r-4)+abs(c-4)
        if d==4: g[r][c]=(0,0,0)
        elif d<4: g[r][c]=(255,255,0)
png(os.path.join(out,'SignalPicture.png'),g)
