/*
 * Keeps the eye and target points and multiplies the look-at transform made from them onto the
 * current GL matrix.
 */
#include "app/Camera.h"

#include <GL/glu.h>

void Camera::setEye(float x, float y, float z)
{
    eye[0] = x;
    eye[1] = y;
    eye[2] = z;
}

void Camera::setTarget(float x, float y, float z)
{
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

void Camera::apply() const
{
    gluLookAt(eye[0], eye[1], eye[2], target[0], target[1], target[2], up[0], up[1], up[2]);
}
