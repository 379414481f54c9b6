/*
 * Sets the GL state and projection and draws each frame from the shared camera, scene, banner and
 * effects.
 */
#include "app/Frame.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include "app/GlWindow.h"
#include "app/Statics.h"
#include "ui/MessageBanner.h"
#include "ui/Scene.h"

void initGl()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    camera.setTarget(0.0f, 0.0f, 0.0f);
    camera.setEye(0.0f, 0.0f, 20.0f);
}

void resizeGl(int width, int height)
{
    // A height of 0 would make the aspect ratio below divide by zero.
    if (height == 0)
        height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), static_cast<double>(0.1f), 100.0);
    // Leaves the modelview matrix selected, so later transforms do not land on the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void drawFrame()
{
    glMatrixMode(GL_MODELVIEW);
    // camera.apply multiplies onto the current matrix, so without this reset each frame's view
    // would pile onto the last.
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    camera.apply();
    if (theScene)
        theScene->drawAll();
    MessageBanner::instance().draw();
    plumeEffect.draw();
    burstEffect.draw();
}

void renderFrame()
{
    drawFrame();
    platform().swapBuffers(GlWindow::instance().getDeviceContext());
}
