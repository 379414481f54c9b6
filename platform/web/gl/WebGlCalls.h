#pragma once

// The web build compiles the game's drawing code (ui/, fx/, app/) with this header first:
// the GL and GLU calls that WebGL and emscripten's legacy emulation cannot answer as
// desktop GL does are renamed to the web backend's own GL layer (platform/web/gl/WebGl.cpp),
// which keeps the GL state on our side, so that no frame asks WebGL for state, and draws
// the display lists, bitmaps and attribute stacks the emulation lacks. The sources
// themselves stay as they are in every build.
#define glBegin webGlBegin
#define glEnd webGlEnd
#define glVertex3f webGlVertex3f
#define glTexCoord2f webGlTexCoord2f
#define glTexParameteri webGlTexParameteri
#define glLoadIdentity webGlLoadIdentity
#define glPushMatrix webGlPushMatrix
#define glPopMatrix webGlPopMatrix
#define glTranslatef webGlTranslatef
#define glOrtho webGlOrtho
#define glClear webGlClear
#define glEnable webGlEnable
#define glDisable webGlDisable
#define glIsEnabled webGlIsEnabled
#define glColor3f webGlColor3f
#define glColor4f webGlColor4f
#define glClearColor webGlClearColor
#define glViewport webGlViewport
#define glMatrixMode webGlMatrixMode
#define glBlendFunc webGlBlendFunc
#define glDepthFunc webGlDepthFunc
#define glDepthMask webGlDepthMask
#define glClearDepth webGlClearDepth
#define glPixelStorei webGlPixelStorei
#define glBindTexture webGlBindTexture
#define glTexImage2D webGlTexImage2D
#define glGenLists webGlGenLists
#define glNewList webGlNewList
#define glEndList webGlEndList
#define glListBase webGlListBase
#define glCallList webGlCallList
#define glCallLists webGlCallLists
#define glBitmap webGlBitmap
#define glRasterPos2f webGlRasterPos2f
#define glRasterPos3f webGlRasterPos3f
#define glPushAttrib webGlPushAttrib
#define glPopAttrib webGlPopAttrib
#define glPushClientAttrib webGlPushClientAttrib
#define glPopClientAttrib webGlPopClientAttrib
#define gluLookAt webGluLookAt
#define gluPerspective webGluPerspective
